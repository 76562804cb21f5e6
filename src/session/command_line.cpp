#include "session/command_line.h"

#include <algorithm>

#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::session {
namespace {

// The blank-separated words of the line; a BBS may pass several as one argument.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& env) {
  std::string joined;
  for (const std::string& arg : args) {
    if (!joined.empty()) joined += ' ';
    joined += arg;
  }
  CommandLine line;
  const std::vector<std::string> written = Words(joined);
  if (!written.empty()) line.CommandTail = written.front();
  line.Text = platform::UpperCase(platform::TrimLeft(joined));

  std::vector<std::string> words;
  for (const std::string& word : written) words.push_back(platform::UpperCase(word));
  auto has = [&words](std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  line.IsLocal = has("LOCAL");
  if (has("/FD")) line.UseFossil = 1;
  // The IRQ counts only on a line that holds "/" or "*": from the environment with %IRQ%, else
  // the numeric value of the two characters after the first "/" of a switch (the configuration
  // file's name, the first word, is a path and no switch): "/7" gives 7, "/105" 10, "/FD" 0.
  if (line.Text.find_first_of("/*") == std::string::npos) return line;
  if (has("%IRQ%")) {
    const char* value = env("IRQ");
    line.ComIrq = platform::Int16FromText(value != nullptr ? value : "");
  } else if (const auto irq = std::find_if(words.begin() + (words.empty() ? 0 : 1), words.end(),
                                           [](std::string_view w) { return w.starts_with('/'); });
             irq != words.end()) {
    line.ComIrq = platform::Int16FromText(std::string_view(*irq).substr(1, 2));
  }
  return line;
}

}  // namespace marlo::session
