#include "sysop/command_listing_files.h"

#include <string>

#include "platform/files.h"
#include "sysop/command_help.h"

namespace marlo::sysop {

bool ListedFileThere(std::string_view name, std::string_view nothing, std::ostream& err) {
  if (platform::FileExists(name)) return true;
  err << kProgramName << ": no " << name
      << " here (the door makes it when it first needs it): " << nothing << "\n";
  return false;
}

}  // namespace marlo::sysop
