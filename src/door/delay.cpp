#include "door/delay.h"

#include "platform/clock.h"

namespace marlo::door {

void DelaySeconds(int n) {
  for (int i = 0; i < n; ++i) platform::ClockWaitTicks(18);
}

}  // namespace marlo::door
