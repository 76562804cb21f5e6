#include "support/process_state.h"

#include <cstdlib>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "main/visit_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/signals.h"
#include "platform/terminal_mode.h"
#include "session/configuration_file.h"
#include "session/door_exit.h"
#include "session/door_start.h"

namespace marlo::test {

void ResetProcessState() {
  // The visit's values, the game, the answer and the print settings.
  mainseq::ResetVisitState();
  bbs::ResetCaller();
  door::ResetFramework();
  door::SetDoorExitHandler(nullptr);
  session::ResetConfiguration();
  session::NotePendingError(0, 0);

  bbs::ComReset();
  session::ForgetCommandLine();
  platform::ClearHangupSignal();
  platform::TerminalRestore();

  platform::ConsoleReset();
  platform::ClockUseRealTime();
  // The generator's seed at program start (MARLO_TEST_SEED, when set, wins as it does there).
  platform::RandomSeed(1);

  unsetenv("MARLO_LINE");
  unsetenv("MARLO_TEST_CLOCK");
  unsetenv("MARLO_TEST_IDLE_SKIP");
}

}  // namespace marlo::test
