// The door keeps one of each of its run-time records per process (the caller, the framework's
// flags, the visit, the game, the configuration, the answer and print settings, the local
// console, the clock, the caller's line). Tests run one after the other in one process, so each
// starts from the state of a program that has just started, and leaves that state behind.
#pragma once

#include <gtest/gtest.h>

namespace marlo::test {

// Every process-wide record back to its state at program start: the visit's values (through
// ResetVisitState), the caller state, the framework flags, the configuration, the pending error,
// the door-exit handler, the monthly maintenance hook, the local console, the real clock, the
// random generator's first seed, the caller's line as at start (closed, no line chosen, code page
// 437, no carrier event), the stored command line, a hang-up signal forgotten, the terminal out of
// raw mode, and the test-only settings that tests put in the environment (MARLO_LINE,
// MARLO_TEST_CLOCK, MARLO_TEST_IDLE_SKIP).
void ResetProcessState();

// The base of every fixture that touches a process-wide record: resets them all before the
// fixture's own SetUp and again after its TearDown (in the constructor and destructor, so a
// derived SetUp need not remember to call up).
class ProcessStateTest : public ::testing::Test {
 protected:
  ProcessStateTest() { ResetProcessState(); }
  ~ProcessStateTest() override { ResetProcessState(); }
};

}  // namespace marlo::test
