// The bytes a caller sends, through the door's real input path: the caller on a socket line
// (fd:N), GetKey taking answers of one kind after another until the bytes run out. Whatever
// arrives, every answer keeps within its length and holds no line end, and nothing but the
// time-out or a hang-up ends the reading.
//
// The first two bytes choose the answers: the longest answer (0-80), automatic return, echo.
//
// Test runs: 4000
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "door/input.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "support/test_caller.h"

namespace {

using namespace marlo;

void NewCaller(int lineFd) {
  bbs::ResetCaller();
  door::ResetFramework();
  platform::ConsoleReset();
  bbs::CallerState& c = bbs::Caller();
  test::SetTestCaller(c);
  c.ConnectBaud = "14400";
  c.MinutesLeftAtEntry = 999;
  c.MinutesLeft = 999;
  c.CursorRow = 5;
  c.CursorCol = 1;
  c.LocalMode = 0;
  c.ComPort = 1;
  const std::string line = "fd:" + std::to_string(lineFd);
  bbs::ComChooseLine(platform::ParseLineSetting(line));
  std::int16_t status = 0;
  bbs::ComOpen(1, status, 0, 0, 0, 0, false);
}

// Reads whatever the door has sent, so its sends never wait for room.
void Drain(int fd) {
  char buffer[65536];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Waits without input move the test clock on instead of sleeping.
  platform::ClockStartAt("2024-01-05T10:00:00");
  setenv("MARLO_TEST_IDLE_SKIP", "0", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 8192) return 0;
  const int maxLength = data[0] % 81;
  const int autoReturn = data[1] & 1;
  const int echo = (data[1] >> 1) & 1;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
  const int far = pair[1];
  if (write(far, data + 2, size - 2) != static_cast<ssize_t>(size - 2)) std::abort();
  fcntl(far, F_SETFL, O_NONBLOCK);
  NewCaller(pair[0]);
  for (int answer = 0; answer < 10000; ++answer) {
    try {
      door::GetKey(maxLength, 5, 15, 0, autoReturn, "", 0, 0, 0, 0, echo);
    } catch (const platform::ProgramExit&) {
      break;  // a hang-up or a time limit
    }
    Drain(far);
    const std::string& input = bbs::Caller().LastInput;
    if (door::Framework().InputTimedOut) break;  // every byte taken
    if (maxLength > 0 && input.size() > static_cast<std::size_t>(maxLength)) std::abort();
    if (input.find('\r') != std::string::npos || input.find('\n') != std::string::npos)
      std::abort();
  }
  bbs::ComClose();
  close(pair[0]);
  close(far);
  return 0;
}
