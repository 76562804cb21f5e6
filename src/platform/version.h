// The door's name and version, in one place for both programs: what `marlo --version` and
// `marlo-sysop --version` print, what the door's screens and the inter-BBS file's header show,
// and (read by the top CMakeLists.txt) the project's version for the build and the package.
#pragma once

#include <string>
#include <string_view>

namespace marlo::platform {

inline constexpr std::string_view kDoorName = "MARLO";
// Digits and dots only: CMake takes it as the project's version.
inline constexpr std::string_view kDoorVersion = "4.4";
// The date the title screen shows beside the version.
inline constexpr std::string_view kDoorVersionDate = "02/15/96";

// The version as the door's screens and files hold it: after one blank (" 4.4").
inline std::string DoorVersionField() { return " " + std::string(kDoorVersion); }

}  // namespace marlo::platform
