#include "platform/line_terminal.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace marlo::platform {
namespace {

// A terminal as a BBS or a shell might leave it: cooked, echoing, 7E1 at 2400 with hang-up on
// close.
termios CookedTerminal() {
  termios t{};
  t.c_iflag = ICRNL | IXON | ISTRIP | BRKINT;
  t.c_oflag = OPOST | ONLCR;
  t.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
  t.c_cflag = CS7 | PARENB | CREAD | HUPCL;
  cfsetispeed(&t, B2400);
  cfsetospeed(&t, B2400);
  return t;
}

TEST(LineTerminalTest, DoorSettingsAreRawAndKeepWhatIsNotAsked) {
  const termios t = DoorTerminalSettings(CookedTerminal(), LineOptions{}, false);
  EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | ISTRIP | BRKINT), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_cflag & (CSIZE | PARENB), CS7 | PARENB);  // data bits and parity 0 keep them
  EXPECT_EQ(t.c_cflag & (HUPCL | CLOCAL | CRTSCTS), 0u);
  EXPECT_EQ(cfgetospeed(&t), B2400);  // speed 0 keeps it
  EXPECT_EQ(t.c_cc[VMIN], 1);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(LineTerminalTest, OptionsSetFlowFramingAndSpeed) {
  struct Case {
    LineOptions Options;
    bool ModemLines;
    tcflag_t Iflag;  // of IXON | IXOFF
    tcflag_t Cflag;  // of CSIZE | PARENB | PARODD | CRTSCTS | CLOCAL
    speed_t Speed;
  } cases[] = {
      {{0, 0, 0, 1}, false, IXON | IXOFF, CS7 | PARENB, B2400},
      {{0, 0, 0, 2}, false, 0, CS7 | PARENB | CRTSCTS, B2400},
      {{0, 0, 0, 3}, true, IXON | IXOFF, CS7 | PARENB | CRTSCTS | CLOCAL, B2400},
      {{8, 'N', 0, 0}, false, 0, CS8, B2400},
      {{8, 'n', 115200, 0}, false, 0, CS8, B115200},
      {{7, 'O', 9600, 0}, false, 0, CS7 | PARENB | PARODD, B9600},
      {{5, 'e', 300, 0}, false, 0, CS5 | PARENB, B300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Options.DataBits << " " << c.Options.Parity << " "
                                      << c.Options.Speed << " flow " << c.Options.Flow);
    const termios t = DoorTerminalSettings(CookedTerminal(), c.Options, c.ModemLines);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.Iflag);
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CRTSCTS | CLOCAL), c.Cflag);
    EXPECT_EQ(cfgetispeed(&t), c.Speed);
    EXPECT_EQ(cfgetospeed(&t), c.Speed);
  }
}

TEST(LineTerminalTest, UnknownValuesAreIllegalFunctionCalls) {
  const LineOptions bad[] = {{9, 0, 0, 0}, {4, 0, 0, 0},     {0, 'X', 0, 0},
                             {0, 1, 0, 0}, {0, 0, 12345, 0}, {0, 0, -9600, 0}};
  for (const LineOptions& o : bad) {
    try {
      DoorTerminalSettings(CookedTerminal(), o, false);
      ADD_FAILURE() << "accepted " << o.DataBits << " " << o.Parity << " " << o.Speed;
    } catch (const DoorError& e) {
      EXPECT_EQ(e.Number(), kIllegalFunctionCall);
    }
  }
}

TEST(LineTerminalTest, RestoredSettingsAreTheFoundOnesWithoutHangUpOnClose) {
  const termios found = CookedTerminal();
  const termios t = RestoredTerminalSettings(found);
  EXPECT_EQ(t.c_iflag, found.c_iflag);
  EXPECT_EQ(t.c_oflag, found.c_oflag);
  EXPECT_EQ(t.c_lflag, found.c_lflag);
  EXPECT_EQ(t.c_cflag, found.c_cflag & ~static_cast<tcflag_t>(HUPCL));
}

}  // namespace
}  // namespace marlo::platform
