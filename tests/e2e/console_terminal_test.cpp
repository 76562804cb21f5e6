// The console drawn on a real terminal: each case runs the console in a child process whose
// standard input and output are a pseudo-terminal, and reads that terminal through libvterm.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"
#include "e2e/harness/vterm_screen_rows.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace marlo::e2e {
namespace {

using namespace platform;

// Waits for a local key the way the door's input does: poll() on the keyboard, for no longer
// than the time a half-received sequence may still take.
std::string WaitForKey(int timeoutMs) {
  const std::int64_t deadline = ClockMonotonicMs() + timeoutMs;
  for (;;) {
    std::string key = ConsoleReadKey();
    if (!key.empty()) return key;
    const std::int64_t left = deadline - ClockMonotonicMs();
    if (left <= 0 || ConsoleKeyboardFd() < 0) return {};
    const int pending = ConsoleKeyPendingMs();
    pollfd p{ConsoleKeyboardFd(), POLLIN, 0};
    poll(&p, 1, pending >= 0 ? pending : static_cast<int>(left));
  }
}

// A key as text: extended keys as <scan code in hex>, controls as <code in hex>.
std::string KeyName(const std::string& key) {
  char text[8];
  if (key.size() == 2) {
    std::snprintf(text, sizeof text, "<%02X>", static_cast<unsigned char>(key[1]));
    return text;
  }
  const auto code = static_cast<unsigned char>(key[0]);
  if (code >= 32 && code < 127) return key;
  std::snprintf(text, sizeof text, "<%02X>", code);
  return text;
}

bool SameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

void ExpectRestored(DoorProcess& door) {
  EXPECT_TRUE(SameMode(door.LocalMode(), door.LocalModeAtStart())) << "terminal mode not restored";
  EXPECT_TRUE(door.Local().CursorVisible()) << "cursor left hidden";
}

TEST(ConsoleTerminalTest, DrawsTheScreenAndReadsKeysThenGivesTheTerminalBack) {
  DoorProcess door(
      [] {
        ConsoleStart(std::nullopt);
        if (!ConsoleIsDrawn() || ConsoleKeyboardFd() != 0) return 3;
        ConsoleWrite("\x1B[2;3H\x1B[1;33;44mHello \x03\x1B[0m");
        ConsoleSetWindow(1, 25);
        ConsolePutCell(25, 1, Cell{'S', 0x70});
        ConsolePutCell(25, 80, Cell{0xDB, 0x8C});
        ConsoleSetWindow(1, 23);
        ConsoleShowCursor(false);
        ConsoleGotoXY(5, 1);
        ConsoleWrite("keys:");
        for (;;) {
          const std::string key = WaitForKey(10000);
          if (key.empty()) return 4;
          if (key == "\r") break;
          ConsoleWrite(KeyName(key));
        }
        ConsoleStop();
        return 0;
      },
      {});
  ASSERT_TRUE(door.WaitForLocalText("keys:")) << door.Local().Dump();
  // Yellow on blue (Y), the heart glyph among them; black on light grey (S), blinking light red
  // (R).
  const test::ColourLegend colours = {{'Y', {14, 1}}, {'S', {0, 7}}, {'R', {12, 0, true}}};
  EXPECT_TRUE(
      Shows(door.Local(),
            {.Top = 2, .Left = 3, .Text = {"Hello ♥"}, .Colours = {"Y     Y"}, .Legend = colours}));
  EXPECT_TRUE(Shows(door.Local(),
                    {.Top = 25, .Left = 1, .Text = {"S"}, .Colours = {"S"}, .Legend = colours}));
  EXPECT_TRUE(Shows(door.Local(),
                    {.Top = 25, .Left = 80, .Text = {"█"}, .Colours = {"R"}, .Legend = colours}));
  EXPECT_FALSE(door.Local().CursorVisible());
  const termios raw = door.LocalMode();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw mode while drawn";

  door.TypeLocal("\x1B[A");
  door.TypeLocal("\x1BOR");
  door.TypeLocal("\x1B[[D");
  ASSERT_TRUE(door.WaitForLocalText("keys:<48><3D><3E>")) << door.Local().Dump();
  door.TypeLocal("\x1B");  // a lone Escape, settled by its time-out
  ASSERT_TRUE(door.WaitForLocalText("<3E><1B>")) << door.Local().Dump();
  door.TypeLocal("\x1Bn\x7Fy\r");
  ASSERT_TRUE(door.WaitForLocalText("<1B><31><08>y")) << door.Local().Dump();

  const ExitStatus status = door.WaitForExit();
  EXPECT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  ExpectRestored(door);
  EXPECT_TRUE(door.Local().Contains("Hello")) << "the last screen stays readable";
}

TEST(ConsoleTerminalTest, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* Name;
    void (*End)();
    int Signal;  // 0: ends by exit()
  } cases[] = {
      {"exit without ConsoleStop", [] { std::exit(5); }, 0},
      {"abort", [] { std::abort(); }, SIGABRT},
      {"uncaught exception", [] { throw std::runtime_error("boom"); }, SIGABRT},
      {"segmentation fault", [] { std::raise(SIGSEGV); }, SIGSEGV},
      {"bus error", [] { std::raise(SIGBUS); }, SIGBUS},
      {"floating point signal", [] { std::raise(SIGFPE); }, SIGFPE},
      {"illegal instruction", [] { std::raise(SIGILL); }, SIGILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DoorProcess door(
        [&c] {
          // The default actions behind the console's handlers, also in a sanitizer build
          // (whose own handlers would report and abort instead).
          for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, SIG_DFL);
          ConsoleStart(std::nullopt);
          ConsoleShowCursor(false);
          ConsoleWrite("\x1B[1;1H\x1B[1;31mgoing down");
          c.End();
          return 0;
        },
        {});
    const ExitStatus status = door.WaitForExit();
    if (c.Signal == 0) {
      EXPECT_TRUE(status.Exited) << c.Name;
      EXPECT_EQ(status.Code, 5) << c.Name;
    } else {
      EXPECT_EQ(status.Signal, c.Signal) << c.Name << ": the signal goes on after the restore";
    }
    EXPECT_TRUE(door.Local().Contains("going down")) << c.Name << "\n" << door.Local().Dump();
    ExpectRestored(door);
  }
}

TEST(ConsoleTerminalTest, TheShellGetsTheTerminalInItsNormalModeAndTheScreenComesBack) {
  DoorProcess door(
      [] {
        ConsoleStart(std::nullopt);
        ConsoleWrite("\x1B[5;5H\x1B[1;32mbefore the shell\x1B[0m");
        ConsoleSuspend();
        termios mode;
        tcgetattr(0, &mode);
        if (ConsoleKeyboardFd() != -1) return 3;
        std::printf("shell: %s\r\n",
                    (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO) ? "cooked" : "raw");
        std::fflush(stdout);
        char line[64];
        if (std::fgets(line, sizeof line, stdin) == nullptr) return 4;
        ConsoleWrite("\x1B[6;5Hafter the shell");
        ConsoleResume();
        if (WaitForKey(10000) != "q") return 5;
        ConsoleStop();
        return 0;
      },
      {});
  ASSERT_TRUE(door.WaitForLocalText("shell: cooked")) << door.Local().Dump();
  EXPECT_FALSE(door.Local().Contains("before the shell")) << "the shell starts on a clear screen";
  door.TypeLocal("dir\r");
  // The screen may be redrawn before it is looked at; the echo is in what was received.
  ASSERT_TRUE(door.WaitUntil([&] {
    return door.LocalBytes().find("dir\r\n") != std::string::npos;
  })) << "the shell's terminal echoes";
  ASSERT_TRUE(door.WaitForLocalText("after the shell")) << door.Local().Dump();
  EXPECT_TRUE(Shows(door.Local(), {.Top = 5,
                                   .Left = 5,
                                   .Text = {"before the shell"},
                                   .Colours = {"g"},
                                   .Legend = {{'g', {10, 0}}}}))  // light green
      << door.Local().Dump();
  EXPECT_FALSE(door.Local().Contains("shell: cooked")) << "redrawn from the model";
  EXPECT_EQ(door.LocalMode().c_lflag & (ICANON | ECHO), 0u);
  door.TypeLocal("q");
  const ExitStatus status = door.WaitForExit();
  EXPECT_EQ(status.Code, 0);
  ExpectRestored(door);
}

TEST(ConsoleTerminalTest, HeadlessWithoutATerminalOrWhenTheLineIsThatTerminal) {
  struct Case {
    const char* Name;
    bool Headless;     // standard input and output on /dev/null
    const char* Line;  // the caller's line as written in MARLO_LINE; "tty" stands for the
                       // child's own terminal path
  } cases[] = {
      {"no terminal", true, nullptr},
      {"the line is stdio", false, "stdio"},
      {"the line is descriptor 0", false, "fd:0"},
      {"the line is descriptor 1, in capitals", false, "FD:1"},
      {"the line is a telnet socket on descriptor 0", false, "telnet:0"},
      {"the line is the terminal's own path", false, "tty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DoorOptions options;
    options.Headless = c.Headless;
    DoorProcess door(
        [&c] {
          std::optional<LineSetting> line;
          if (c.Line != nullptr)
            line = ParseLineSetting(std::string(c.Line) == "tty" ? ttyname(0) : c.Line);
          if (c.Line != nullptr && !line) return 5;
          ConsoleStart(line);
          ConsoleWrite("\x1B[3;3Hmodel only");
          if (ConsoleIsDrawn() || ConsoleKeyboardFd() != -1) return 3;
          if (ConsoleCellAt(3, 3).Char != 'm') return 4;
          ConsoleStop();
          return 0;
        },
        options);
    const ExitStatus status = door.WaitForExit();
    EXPECT_TRUE(status.Exited);
    EXPECT_EQ(status.Code, 0);
    EXPECT_EQ(door.LocalBytes(), "") << "nothing drawn";
  }
}

}  // namespace
}  // namespace marlo::e2e
