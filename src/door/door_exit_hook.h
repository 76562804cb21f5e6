// The way out of a visit from inside the framework. Ending a visit (time expired, keyboard idle,
// carrier lost, the sysop's F8) means DoorExit, which writes the drop file back and lives in
// door start-up and exit above this layer; start-up installs it here so input can call it
// without reaching upwards.
#pragma once

#include <string_view>

namespace marlo::door {

// mode as DoorExit takes it: "Y" goodbye lines, "G" end the call, anything else ("N") neither.
// The handler must not return.
using DoorExitHandler = void (*)(std::string_view mode);

void SetDoorExitHandler(DoorExitHandler handler);

// Runs the installed handler. Without one (or should it return) the program ends with exit
// status 0, so no path out of a visit ever falls back into the caller's code.
[[noreturn]] void CallDoorExit(std::string_view mode);

}  // namespace marlo::door
