#include "session/command_line.h"

#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::session {

CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& env) {
  std::string joined;
  for (const std::string& arg : args) {
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  CommandLine line;
  line.Text = platform::UpperCase(platform::TrimLeft(joined));
  const std::string& text = line.Text;

  line.IsLocal = text.find("LOCAL") != std::string::npos;
  if (text.find("/FD") != std::string::npos) line.UseFossil = 1;

  bool hasSwitch = text.find('/') != std::string::npos || text.find('*') != std::string::npos;
  if (hasSwitch) {
    if (text.find("%IRQ%") != std::string::npos) {
      const char* irq = env("IRQ");
      line.ComIrq = platform::Int16FromText(irq != nullptr ? irq : "");
    } else {
      // The two characters after the first slash ("/7 " gives 7, "/FD" gives 0). A line with a
      // star but no slash reads its first two characters, as BBS set-ups written for this door
      // have always seen it do.
      std::size_t slash = text.find('/');
      std::size_t from = slash == std::string::npos ? 0 : slash + 1;
      line.ComIrq = platform::Int16FromText(std::string_view(text).substr(from, 2));
    }
  }

  std::size_t blank = text.find(' ');
  line.CommandTail =
      std::string(platform::Trim(blank == std::string::npos ? text : text.substr(0, blank + 1)));
  return line;
}

}  // namespace marlo::session
