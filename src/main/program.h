// The program's entry: runs one visit and returns the process exit status.
#pragma once

#include <optional>
#include <string_view>

namespace marlo::mainseq {

int RunProgram(int argc, char** argv);

// Test seam: MARLO_TEST_FAIL=<number>[,<location>] makes the visit fail at once with that error
// number and log location (1 when not given), so the error trap can be watched from outside.
// Both are whole numbers from 1 to 32767, nothing else; any other value is no failure.
inline constexpr int kMostErrorNumber = 32767;
struct TestFailure {
  int Number = 0;
  int Location = 1;
};
std::optional<TestFailure> TestFailureSetting(std::string_view text);

}  // namespace marlo::mainseq
