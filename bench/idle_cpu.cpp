// What an idle door costs: the processor time a door spends while GetKey waits a minute for a
// caller who types nothing, on a pseudo-terminal line (so the idle port refreshes at 50 and 110
// seconds are in it). GetKey sleeps in poll() until its next duty, so this should stay far below
// one percent of a core. The wait is real time: MARLO_BENCH_IDLE_SECONDS shortens it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/caller_line.h"
#include "door/input.h"
#include "platform/clock.h"

namespace {

using namespace marlo;

int IdleSeconds() {
  const char* value = std::getenv("MARLO_BENCH_IDLE_SECONDS");
  int seconds = value != nullptr ? std::atoi(value) : 0;
  return seconds > 0 ? seconds : 60;
}

// The door's side: a remote visit whose caller says nothing, one GetKey that gives up after
// `seconds`.
[[noreturn]] void IdleDoor(const std::string& line, int seconds) {
  bbs::ComChooseLine(platform::ParseLineSetting(line));
  bbs::CallerState& c = bbs::Caller();
  c.CrLf = "\r\n";
  c.LocalMode = 0;
  c.LocalDisplay = -1;
  c.AnsiTerminal = -1;
  c.ColourMode = -1;
  c.ConnectBaud = "14400";
  c.ComPort = 1;
  c.MinutesLeftAtEntry = 999;
  platform::ClockTime now = platform::ClockNow();
  c.DoorStartMinute = static_cast<std::int16_t>(now.Hour * 60 + now.Minute);
  c.LogonMinute = c.DoorStartMinute;
  bbs::UpdateCallerTime();
  door::OpenCallerLine();
  door::GetKey(1, seconds, 15, 0, 1, "", 0, 0, 0, 0, 1);
  _exit(c.LastInput == "-1" ? 0 : 1);
}

void BM_IdleDoorCpu(benchmark::State& state) {
  const int seconds = IdleSeconds();
  for (auto _ : state) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    const std::string line = ptsname(master);
    // Held open so the caller's side never reads as hung up while the door refreshes the port.
    const int slave = open(line.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) IdleDoor(line, seconds);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(slave);
    close(master);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the door did not time out as expected");
      return;
    }
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    state.SetIterationTime(wall);
    state.counters["wait_s"] = wall;
    state.counters["cpu_ms"] = cpu * 1000.0;
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
  }
}
BENCHMARK(BM_IdleDoorCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
