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

// "/7", "/10": the IRQ switch.
bool IsIrqSwitch(std::string_view word) {
  return word.size() > 1 && word.front() == '/' &&
         std::all_of(word.begin() + 1, word.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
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
  if (has("%IRQ%")) {
    const char* value = env("IRQ");
    line.ComIrq = platform::Int16FromText(value != nullptr ? value : "");
  } else if (const auto irq = std::find_if(words.begin(), words.end(), IsIrqSwitch);
             irq != words.end()) {
    line.ComIrq = platform::Int16FromText(std::string_view(*irq).substr(1));
  }
  return line;
}

}  // namespace marlo::session
