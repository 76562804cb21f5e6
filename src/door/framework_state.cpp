#include "door/framework_state.h"

namespace marlo::door {

FrameworkState& Framework() {
  static FrameworkState state;
  return state;
}

void ResetFramework() { Framework() = FrameworkState{}; }

}  // namespace marlo::door
