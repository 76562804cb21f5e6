// A visit for framework tests: a caller on a socket pair or a pseudo-terminal (the test holds
// the far end), the headless local console, the test clock, and a door exit that is recorded
// instead of ending the test program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/signals.h"
#include "support/console_screen.h"
#include "support/line_peer.h"
#include "support/process_state.h"
#include "support/test_caller.h"

namespace marlo::door {

class DoorFixture : public test::ProcessStateTest {
 protected:
  void SetUp() override {
    StartClockAt("2024-01-05T10:00:00");
    // Waits without input move the test clock on instead of sleeping.
    setenv("MARLO_TEST_IDLE_SKIP", "0", 1);
    ExitMode().reset();
    SetDoorExitHandler([](std::string_view mode) { ExitMode() = std::string(mode); });

    bbs::CallerState& c = bbs::Caller();
    test::SetTestCaller(c);
    c.LocalMode = 1;
    c.ConnectBaud = "LOCAL";
    c.MinutesLeftAtEntry = 999;
    c.MinutesLeft = 999;
    c.CursorRow = 5;
    c.CursorCol = 1;
  }

  // The line closes before its far end does; the rest goes back with the process state.
  void TearDown() override {
    bbs::ComClose();
    peer_.reset();
  }

  // The test clock starts at a local time "YYYY-MM-DDTHH:MM:SS", and so do the caller's logon
  // and the door's start.
  static void StartClockAt(const char* when) {
    platform::ClockStartAt(when);
    platform::ClockTime now = platform::ClockNow();
    bbs::Caller().DoorStartMinute = static_cast<std::int16_t>(now.Hour * 60 + now.Minute);
    bbs::Caller().LogonMinute = bbs::Caller().DoorStartMinute;
  }

  // The caller is on a line of this kind ("socket" or "pty").
  test::LinePeer& Connect(const std::string& kind = "socket") {
    peer_.emplace(test::LinePeer::Make(kind));
    bbs::ComChooseLine(platform::ParseLineSetting(peer_->Setting()));
    bbs::CallerState& c = bbs::Caller();
    c.LocalMode = 0;
    c.ConnectBaud = "14400";
    c.ComPort = 1;
    std::int16_t irq = 0;
    bbs::ComOpen(1, irq, 0, 0, 0, 0, false);
    return *peer_;
  }

  // Bytes the caller has received so far.
  std::string CallerReceived() { return peer_->ReadFor(50); }

  // The DoorExit mode the framework asked for, once it did.
  static std::optional<std::string>& ExitMode() {
    static std::optional<std::string> mode;
    return mode;
  }

  // Runs f, which must end the visit; gives the mode DoorExit was called with.
  template <typename F>
  std::string VisitEndedBy(F f) {
    try {
      f();
    } catch (const platform::ProgramExit&) {
      return ExitMode().value_or("(no mode)");
    }
    return "(visit went on)";
  }

  // The characters of a row of the console, for a test that reads or searches it.
  static std::string LocalRow(int row) {
    return test::TextAt(test::LocalConsole, row, 1, platform::kScreenCols);
  }

  // What the caller's terminal shows of the bytes, ANSI sequences taken out.
  static std::string WithoutEscapes(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x1B') {
        text += bytes[i];
        continue;
      }
      if (i + 1 < bytes.size() && bytes[i + 1] == '[') ++i;
      while (i + 1 < bytes.size() && !(bytes[i + 1] >= 0x40 && bytes[i + 1] <= 0x7E)) ++i;
      ++i;
    }
    return text;
  }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }

  std::optional<test::LinePeer> peer_;
};

}  // namespace marlo::door
