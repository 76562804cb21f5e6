#include "door/door_exit_hook.h"

#include "platform/error.h"
#include "platform/exit_codes.h"

namespace marlo::door {
namespace {

DoorExitHandler g_handler = nullptr;

}  // namespace

void SetDoorExitHandler(DoorExitHandler handler) { g_handler = handler; }

void CallDoorExit(std::string_view mode) {
  if (g_handler != nullptr) g_handler(mode);
  throw platform::ProgramExit{platform::kExitVisitEnded};
}

}  // namespace marlo::door
