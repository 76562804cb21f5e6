// The line to a caller whose terminal speaks UTF-8, the start-up probe that finds out, and a
// line the door connects itself (a BBS that listens for its door).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bbs/com.h"
#include "bbs/door_read.h"
#include "platform/cursor_probe.h"
#include "platform/error.h"
#include "support/line_peer.h"
#include "support/process_state.h"

namespace marlo::bbs {
namespace {

using marlo::test::DoorRead;
using marlo::test::LinePeer;
using platform::CallerCharset;

class ComCharsetTest : public marlo::test::ProcessStateTest {
 protected:
  void Open(const LinePeer& peer) {
    ComChooseLine(platform::ParseLineSetting(peer.Setting()));
    std::int16_t status = 0;
    ComOpen(1, status, 0, 0, 0, 0, false);
  }
};

TEST_F(ComCharsetTest, Utf8CallerGetsUnicodeAndTypesOneCodePerCharacter) {
  LinePeer peer = LinePeer::Socket();
  Open(peer);
  ComSetCharset(CallerCharset::Utf8);
  ComSendString("\x1B[2J\x03 \xC9\xCD");
  const std::string expected = "\x1B[2J\x1B[H\u2665 \u2554\u2550";
  EXPECT_EQ(peer.Read(expected.size()), expected);

  // é, a box line split across two writes, a heart (no key of its own), then Enter.
  peer.Write("\xC3\xA9\xE2\x95");
  EXPECT_EQ(DoorRead(1), "\x82");
  EXPECT_EQ(ComCharReady(), 0) << "half a character is no key";
  peer.Write("\x94\xE2\x99\xA5\r");
  EXPECT_EQ(DoorRead(3), "\xC9\xFE\r");
}

TEST_F(ComCharsetTest, Cp437CallerBytesPassUntouched) {
  LinePeer peer = LinePeer::Socket();
  Open(peer);
  ComSendString("\x1B[2J\x03\xC9");
  EXPECT_EQ(peer.Read(6), "\x1B[2J\x03\xC9");
  peer.Write("\xC3\xA9");
  EXPECT_EQ(DoorRead(2), "\xC3\xA9");
}

TEST_F(ComCharsetTest, ProbeReadsTheAnswerAndKeepsTheKeys) {
  struct Case {
    const char* Name;
    std::string Reply;  // what the terminal sends after the probe
    CallerCharset Expected;
  } cases[] = {
      {"UTF-8: one column", "\x1B[12;2R", CallerCharset::Utf8},
      {"code page 437: two columns", "\x1B[12;3R", CallerCharset::Cp437},
      {"a key typed before the answer", "q\x1B[1;2R", CallerCharset::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LinePeer peer = LinePeer::Socket();
    Open(peer);
    peer.Write(c.Reply);
    EXPECT_EQ(ComProbeCharset(2000), c.Expected);
    const std::string sent =
        std::string(platform::kCursorProbe) + std::string(platform::kCursorProbeErase);
    EXPECT_EQ(peer.Read(sent.size()), sent);
    peer.Write("y");
    const std::string keys = c.Reply.front() == 'q' ? "qy" : "y";
    EXPECT_EQ(DoorRead(keys.size() + 1, 300), keys) << "the answer is no key";
    ComClose();
  }
}

TEST_F(ComCharsetTest, NoAnswerIsCp437AndALateAnswerIsNoKey) {
  LinePeer peer = LinePeer::Socket();
  Open(peer);
  EXPECT_EQ(ComProbeCharset(200), CallerCharset::Cp437);
  peer.Write("\x1B[5;");
  peer.Write("3Rn");
  EXPECT_EQ(DoorRead(2, 300), "n");
  ComPurgeInput();
}

// A socket listening on 127.0.0.1; its port.
int Listen(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  EXPECT_EQ(listen(fd, 1), 0);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

TEST_F(ComCharsetTest, ConnectsBackToABbsThatListens) {
  int port = 0;
  const int listener = Listen(port);
  ComChooseLine(platform::ParseLineSetting("tcp:127.0.0.1:" + std::to_string(port)));
  std::int16_t status = 0;
  ComOpen(1, status, 0, 0, 0, 3, false);
  const int bbs = accept(listener, nullptr, nullptr);
  ASSERT_GE(bbs, 0);
  ComSendString("\xFF\x03 raw");  // bytes as they are: no telnet doubling
  char buffer[16] = {};
  EXPECT_EQ(read(bbs, buffer, 6), 6);
  EXPECT_EQ(std::string(buffer, 6), "\xFF\x03 raw");
  EXPECT_EQ(write(bbs, "k\r", 2), 2);
  EXPECT_EQ(DoorRead(2), "k\r");
  EXPECT_EQ(ComCarrierLost(), 0);
  close(bbs);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (ComCarrierLost() == 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd fds[1] = {{ComInputFd(), POLLIN, 0}};
    poll(fds, 1, 50);
  }
  EXPECT_NE(ComCarrierLost(), 0) << "the BBS closing the connection is a hang-up";
  ComClose();
  close(listener);

  // Nobody listens any more: the line cannot open.
  std::int16_t irq = 0;
  EXPECT_THROW(ComOpen(1, irq, 0, 0, 0, 3, false), platform::DoorError);
}

}  // namespace
}  // namespace marlo::bbs
