// The configuration file: one plain-text file per node whose lines mean what their position
// says. Door start-up reads its first lines (the BBS interface); the main sequence reads on from
// there. The whole file is read at once and kept in memory between the two, so nothing stays open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::session {

struct ConfigurationFile {
  std::string Path;                // as the door opened it, for error reports
  std::vector<std::string> Lines;  // every line as read, without its line end
  std::size_t Next = 0;            // index of the next line to read
  bool IsOpen = false;
};

// The configuration of this run.
ConfigurationFile& Configuration();
void ResetConfiguration();

// Reads the whole file (the name as written, or a name that matches it ignoring case). A file
// that cannot be read is a failure of the error trap.
void OpenConfiguration(const std::string& path);
// The next line, whole; reading past the last line is error 62 (Input Past End), naming the file
// and the missing line.
std::string ReadConfigurationLine();
bool ConfigurationAtEnd();
void CloseConfiguration();

// Line 1 after trimming and upper-casing: the first occurrence of each of %PCBDRIVE%, %PCBDIR%,
// %PCBNODE% and %WCNODEID%, in that order, replaced by the environment variable of that name
// (as it is, not upper-cased; unset is empty).
template <typename Env>
std::string ExpandDropFileMacros(std::string line, Env&& env) {
  static constexpr std::string_view kMacros[] = {"PCBDRIVE", "PCBDIR", "PCBNODE", "WCNODEID"};
  for (std::string_view name : kMacros) {
    std::string macro = "%" + std::string(name) + "%";
    std::size_t at = line.find(macro);
    if (at == std::string::npos) continue;
    const char* value = env(std::string(name).c_str());
    line.replace(at, macro.size(), value != nullptr ? value : "");
  }
  return line;
}

}  // namespace marlo::session
