#include "bbs/com.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bbs/door_read.h"
#include "platform/error.h"
#include "platform/line_setting.h"
#include "platform/signals.h"
#include "support/line_peer.h"
#include "support/process_state.h"

namespace marlo::bbs {
namespace {

using namespace std::string_literals;
using marlo::test::AllByteValues;
using marlo::test::DoorRead;
using marlo::test::LinePeer;

constexpr int kFlowNone = 0;

void OpenLine(const std::string& setting, int flow = kFlowNone) {
  ComChooseLine(platform::ParseLineSetting(setting));
  std::int16_t status = 0;
  ComOpen(1, status, 0, 0, 0, flow, false);
}

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int g_carrierEvents = 0;
struct CarrierGoneForTest {};
void ThrowingCarrierHandler() {
  ++g_carrierEvents;
  throw CarrierGoneForTest{};
}
void CountingCarrierHandler() { ++g_carrierEvents; }

class ComTest : public marlo::test::ProcessStateTest {
 protected:
  void SetUp() override { g_carrierEvents = 0; }
};

// The same behaviour over a pseudo-terminal (a path) and a socket pair (fd:N).
class ComLineTest : public ComTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ComLineTest, AllByteValuesPassUnchangedBothWays) {
  LinePeer peer = LinePeer::Make(GetParam());
  OpenLine(peer.Setting());
  ASSERT_TRUE(ComIsOpen());

  peer.Write(AllByteValues());
  EXPECT_EQ(DoorRead(256), AllByteValues());
  EXPECT_EQ(peer.ReadFor(100), "") << "the line echoed what the caller sent";

  ComSendString(AllByteValues());
  EXPECT_EQ(peer.Read(256), AllByteValues());
  EXPECT_EQ(peer.ReadFor(100), "");
  EXPECT_EQ(ComCarrierLost(), 0);
}

TEST_P(ComLineTest, FarSideHangUpIsLostCarrierAtTheNextCheck) {
  LinePeer peer = LinePeer::Make(GetParam());
  OpenLine(peer.Setting());
  EXPECT_EQ(ComCarrierLost(), 0);
  peer.HangUp();
  EXPECT_EQ(ComCarrierLost(), 1);
  EXPECT_EQ(ComCharReady(), 0);
  EXPECT_EQ(ComReadChar(), 0);
  ComSendString("nobody is listening");  // must neither block nor die of SIGPIPE
  EXPECT_EQ(ComCarrierLost(), 1);
}

// A pseudo-terminal throws away unread input when its master closes; a socket keeps it.
TEST_F(ComTest, BytesSentBeforeTheHangUpAreStillRead) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  peer.Write("Q");
  peer.HangUp();
  EXPECT_EQ(DoorRead(1), "Q");
  EXPECT_EQ(ComCarrierLost(), 1);
}

TEST_P(ComLineTest, WaitingReaderUsesNoCpu) {
  LinePeer peer = LinePeer::Make(GetParam());
  OpenLine(peer.Setting());
  const double before = CpuSeconds(RUSAGE_SELF);
  EXPECT_EQ(DoorRead(1, 1000), "");
  EXPECT_LT(CpuSeconds(RUSAGE_SELF) - before, 0.1) << "the wait spins instead of sleeping";
}

TEST_P(ComLineTest, CarrierEventRunsOnceAndMayThrow) {
  LinePeer peer = LinePeer::Make(GetParam());
  OpenLine(peer.Setting());
  ComSetCarrierHandler(ThrowingCarrierHandler);
  ComEnableCarrierEvent(true);
  EXPECT_EQ(ComCharReady(), 0);
  EXPECT_EQ(g_carrierEvents, 0);

  peer.HangUp();
  EXPECT_THROW(ComCharReady(), CarrierGoneForTest);
  EXPECT_EQ(ComCharReady(), 0);
  ComSendString("after the event");
  EXPECT_EQ(g_carrierEvents, 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, ComLineTest, ::testing::Values("pty", "socket"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(ComTest, SendToAHungUpSocketRaisesTheCarrierEvent) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  ComSetCarrierHandler(CountingCarrierHandler);
  ComEnableCarrierEvent(true);
  peer.HangUp();
  ComSendString("x");  // EPIPE, not a SIGPIPE death
  EXPECT_EQ(g_carrierEvents, 1);
}

TEST_F(ComTest, SendWaitsForRoomWithoutSpinningAndDeliversInOrder) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  std::string text(4 << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 % 251);

  std::string received;
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the line stays full meanwhile
    received = peer.Read(text.size(), 10000);
  });
  const double before = CpuSeconds(RUSAGE_THREAD);
  ComSendString(text);
  const double used = CpuSeconds(RUSAGE_THREAD) - before;
  caller.join();
  EXPECT_TRUE(received == text) << "received " << received.size() << " of " << text.size();
  EXPECT_LT(used, 0.3) << "the sender spins while the line is full";
}

TEST_F(ComTest, SendToAFullLineStopsWhenTheCallerHangsUp) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  ComSetCarrierHandler(CountingCarrierHandler);
  ComEnableCarrierEvent(true);
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peer.HangUp();
  });
  ComSendString(std::string(16 << 20, 'x'));  // far more than the socket holds
  caller.join();
  EXPECT_EQ(g_carrierEvents, 1);
  EXPECT_EQ(ComCarrierLost(), 1);
}

TEST_F(ComTest, PurgeDropsWhatHasArrived) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  peer.Write("old keys");
  EXPECT_EQ(DoorRead(1), "o");
  ComPurgeInput();
  EXPECT_EQ(ComCharReady(), 0);
  peer.Write("n");
  EXPECT_EQ(DoorRead(1), "n");
}

TEST_F(ComTest, TelnetCommandsNeverReachTheDoorAndFFIsDoubled) {
  LinePeer peer = LinePeer::Socket("telnet:");
  OpenLine(peer.Setting());
  EXPECT_EQ(peer.Read(6), "\xFF\xFB\x01\xFF\xFB\x03");  // WILL ECHO, WILL SUPPRESS-GO-AHEAD

  // The client agrees, offers window size (and sends it anyway), types y Enter, 0xFF and x.
  peer.Write(
      "\xFF\xFD\x01\xFF\xFD\x03\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0"
      "y\r\n\xFF\xFFx\r\x00"s);
  EXPECT_EQ(DoorRead(5), "y\r\xFFx\r");
  EXPECT_EQ(peer.Read(3), "\xFF\xFE\x1F");  // DONT NAWS, and nothing for what was agreed
  EXPECT_EQ(peer.ReadFor(100), "");

  ComSendString(
      "a\xFF"
      "b");
  EXPECT_EQ(peer.Read(4),
            "a\xFF\xFF"
            "b");
}

// A socket DOOR32.SYS hands on (type 2): the BBS has negotiated, so the door offers nothing; it
// still answers what the far end asks and takes commands out of what it reads, and sends 0xFF
// (code page 437's non-breaking blank) as a blank, for a relay and a telnet client alike.
TEST_F(ComTest, ANegotiatedSocketGetsNoOffersAndNoFF) {
  LinePeer peer = LinePeer::Socket("telnet:");
  platform::LineSetting setting = *platform::ParseLineSetting(peer.Setting());
  setting.Negotiated = true;
  ComChooseLine(setting);
  std::int16_t status = 0;
  ComOpen(1, status, 0, 0, 0, kFlowNone, false);
  EXPECT_EQ(peer.ReadFor(100), "") << "no offers";

  peer.Write("\xFF\xFD\x01y\r\x00"s);  // DO ECHO, then y Enter
  EXPECT_EQ(DoorRead(2), "y\r");
  EXPECT_EQ(peer.Read(3), "\xFF\xFB\x01");  // WILL ECHO: the request is answered
  ComSendString(
      "a\xFF"
      "b\xFF\xFF");
  EXPECT_EQ(peer.Read(5), "a b  ");
  EXPECT_EQ(peer.ReadFor(100), "");
}

TEST_F(ComTest, ReopeningATelnetSocketDoesNotGreetAgain) {
  LinePeer peer = LinePeer::Socket("telnet:");
  OpenLine(peer.Setting());
  EXPECT_EQ(peer.Read(6).size(), 6u);
  ComClose();
  OpenLine(peer.Setting());
  EXPECT_EQ(peer.ReadFor(100), "");
  peer.Write("k");
  EXPECT_EQ(DoorRead(1), "k");
}

// What the reset between tests relies on: nothing of one visit's line reaches the next.
TEST_F(ComTest, ResetForgetsTheChosenLineTheTelnetClientAndTheCharset) {
  LinePeer peer = LinePeer::Socket("telnet:");
  ComChooseLine(platform::ParseLineSetting(peer.Setting()));
  ComSetCharset(platform::CallerCharset::Utf8);
  std::int16_t status = 0;
  ComOpen(0, status, 0, 0, 0, kFlowNone, false);  // port 0 opens the chosen line
  ASSERT_TRUE(ComIsOpen());
  EXPECT_EQ(peer.Read(6).size(), 6u) << "the greeting";

  ComReset();
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(ComChosenLine().has_value());
  EXPECT_EQ(ComCharset(), platform::CallerCharset::Cp437);
  ComOpen(0, status, 0, 0, 0, kFlowNone, false);
  EXPECT_FALSE(ComIsOpen()) << "no line chosen any more";
  // The same socket opened again is a client met for the first time.
  OpenLine(peer.Setting());
  EXPECT_EQ(peer.Read(6).size(), 6u) << "greeted again";
}

TEST_F(ComTest, FossilStatusAndFailedOpens) {
  LinePeer peer = LinePeer::Socket();
  const std::string notOpen = "fd:2147483647";
  struct Case {
    std::string Setting;
    bool Fossil;
    bool Opens;
    std::int16_t Status;  // after starting at 7 (an IRQ)
    int Error;            // raised without fossil, 0 for none
  } cases[] = {
      {peer.Setting(), true, true, 6484, 0},
      {peer.Setting(), false, true, 7, 0},
      {notOpen, true, false, 0, 0},
      {notOpen, false, false, 7, platform::kBadFileNumber},
      {"/nonexistent/tty", false, false, 7, platform::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Setting + (c.Fossil ? " fossil" : ""));
    ComChooseLine(platform::ParseLineSetting(c.Setting));
    std::int16_t status = 7;
    int error = 0;
    try {
      ComOpen(1, status, 0, 0, 0, 3, c.Fossil);
    } catch (const platform::DoorError& e) {
      error = e.Number();
    }
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(ComIsOpen(), c.Opens);
    EXPECT_EQ(status, c.Status);
    ComClose();
  }
}

TEST_F(ComTest, PortZeroOpensNothing) {
  LinePeer peer = LinePeer::Socket();
  std::int16_t status = 7;
  ComOpen(0, status, 0, 0, 0, 3, true);
  EXPECT_FALSE(ComIsOpen());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ComCarrierLost(), 0);
  EXPECT_EQ(ComInputFd(), -1);
  ComSendString("x");
  EXPECT_EQ(peer.ReadFor(50), "");
}

TEST_F(ComTest, CloseRestoresAnInheritedDescriptorAndKeepsItOpen) {
  LinePeer peer = LinePeer::Socket();
  const int flagsBefore = fcntl(peer.Near(), F_GETFL);
  OpenLine(peer.Setting());
  EXPECT_NE(fcntl(peer.Near(), F_GETFL) & O_NONBLOCK, 0);
  ComClose();
  EXPECT_EQ(fcntl(peer.Near(), F_GETFL), flagsBefore);
  EXPECT_FALSE(ComIsOpen());
  peer.Write("still there");
  char byte = 0;
  EXPECT_EQ(read(peer.Near(), &byte, 1), 1);
}

TEST_F(ComTest, TerminalSettingsFollowFlowControlAndAreRestored) {
  struct Case {
    int Flow;
    bool XonXoff;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Flow);
    LinePeer peer = LinePeer::Pty();
    const int slave = open(peer.Setting().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios before{};
    tcgetattr(slave, &before);
    OpenLine(peer.Setting(), c.Flow);
    termios open{};
    tcgetattr(slave, &open);
    EXPECT_EQ((open.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.XonXoff);
    EXPECT_EQ(open.c_lflag & (ECHO | ICANON | ISIG), 0u);
    EXPECT_EQ(open.c_oflag & OPOST, 0u);
    EXPECT_FALSE(ComHasModemLines());  // a pseudo-terminal has no modem lines
    ComSetDtr(0);                      // and DTR is a no-op there
    ComClose();
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag & ~static_cast<tcflag_t>(HUPCL));
    close(slave);
  }
}

// Signals are process-wide: each case runs in a child of its own.
bool HangUpSignalIsLostCarrier(int signal) {
  LinePeer peer = LinePeer::Socket();
  OpenLine(peer.Setting());
  ComSetCarrierHandler(CountingCarrierHandler);
  ComEnableCarrierEvent(true);
  if (ComCarrierLost() != 0) return false;
  raise(signal);
  pollfd wake{ComWakeFd(), POLLIN, 0};
  if (poll(&wake, 1, 1000) != 1) return false;  // the wait wakes at once
  if (ComCarrierLost() != 1) return false;
  ComSendString("bye");
  return g_carrierEvents == 1 && peer.ReadFor(50).empty();
}

class ComSignalTest : public ComTest, public ::testing::WithParamInterface<int> {};

TEST_P(ComSignalTest, HangUpSignalIsLostCarrierAndWakesTheWait) {
  EXPECT_EXIT(std::_Exit(HangUpSignalIsLostCarrier(GetParam()) ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ComSignalTest, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& test) {
                           return "SIG" + std::string(sigabbrev_np(test.param));
                         });

// Standard input and output are replaced in a child, so the test program's own stay intact.
bool StdioReadsUntilTheCallerHangsUp() {
  int keys[2], screen[2];
  if (pipe(keys) != 0 || pipe(screen) != 0) return false;
  if (write(keys[1], "ab\xFF", 3) != 3) return false;
  close(keys[1]);  // the caller has typed and hung up
  dup2(keys[0], STDIN_FILENO);
  dup2(screen[1], STDOUT_FILENO);
  OpenLine("stdio");
  return DoorRead(3) == "ab\xFF" && ComCarrierLost() == 1;
}

bool StdioSendsToStandardOutput() {
  int keys[2], screen[2];
  if (pipe(keys) != 0 || pipe(screen) != 0) return false;
  dup2(keys[0], STDIN_FILENO);
  dup2(screen[1], STDOUT_FILENO);
  OpenLine("stdio");
  ComSendString("hi\n");
  char got[3] = {};
  return read(screen[0], got, 3) == 3 && std::string(got, 3) == "hi\n" && ComCarrierLost() == 0;
}

TEST_F(ComTest, StdioLineUsesStandardInputAndOutput) {
  EXPECT_EXIT(std::_Exit(StdioReadsUntilTheCallerHangsUp() ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
  EXPECT_EXIT(std::_Exit(StdioSendsToStandardOutput() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace marlo::bbs
