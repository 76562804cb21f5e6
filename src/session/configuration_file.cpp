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
  file.Lines = platform::ReadTextLines(path);
  file.Next = 0;
  file.IsOpen = true;
}

std::string ReadConfigurationLine() {
  ConfigurationFile& file = Configuration();
  if (!file.IsOpen || file.Next >= file.Lines.size())
    platform::RaiseError(platform::kInputPastEnd, "configuration file has too few lines");
  return file.Lines[file.Next++];
}

bool ConfigurationAtEnd() {
  const ConfigurationFile& file = Configuration();
  return !file.IsOpen || file.Next >= file.Lines.size();
}

void CloseConfiguration() {
  ConfigurationFile& file = Configuration();
  file.IsOpen = false;
  file.Lines.clear();
  file.Next = 0;
}

}  // namespace marlo::session
