#include "session/configuration_file.h"

#include "platform/error.h"
#include "platform/files.h"

namespace marlo::session {

ConfigurationFile& Configuration() {
  static ConfigurationFile file;
  return file;
}

void ResetConfiguration() { Configuration() = ConfigurationFile{}; }

void OpenConfiguration(const std::string& path) {
  ConfigurationFile& file = Configuration();
  file.Path = platform::ResolveFileName(path);
  file.Lines = platform::ReadTextLines(file.Path);
  file.Next = 0;
  file.IsOpen = true;
}

std::string ReadConfigurationLine() {
  ConfigurationFile& file = Configuration();
  if (!file.IsOpen || file.Next >= file.Lines.size())
    platform::RaiseError(platform::kInputPastEnd,
                         file.Path + ": line " + std::to_string(file.Next + 1) +
                             " is missing (the configuration file has " +
                             std::to_string(file.Lines.size()) + " lines)");
  return file.Lines[file.Next++];
}

bool ConfigurationAtEnd() {
  const ConfigurationFile& file = Configuration();
  return !file.IsOpen || file.Next >= file.Lines.size();
}

void CloseConfiguration() {
  ConfigurationFile& file = Configuration();
  file.IsOpen = false;
  file.Path.clear();
  file.Lines.clear();
  file.Next = 0;
}

}  // namespace marlo::session
