// DOOR32.SYS: the files real BBS packages wrote (tests/data/bbs-samples), the line ends they use,
// hostile files, and the caller's line each one names.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "bbs/caller_line_choice.h"
#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using namespace std::string_literals;
using droptest::kNow;
using platform::LineKind;
using platform::LineSetting;

CallerState Parse(std::string_view content) {
  CallerState caller;
  ParseDoor32Sys(content, kNow, caller);
  return caller;
}

std::string Sample(const std::string& name) {
  return droptest::ReadWholeFile(std::filesystem::path(MARLO_BBS_SAMPLES) / name);
}

LineSetting LineOf(const CallerState& caller) {
  return Door32Line(caller.Door32CommType, caller.Door32Handle);
}

TEST(Door32SysTest, FilesOfRealBbsPackages) {
  struct Expected {
    const char* File;
    const char* UserName;
    const char* Alias;
    std::int32_t Security;
    std::int16_t Minutes;
    std::int16_t Node;
    const char* Bbs;
    const char* Baud;
    std::int16_t UserRecord;
    LineSetting Line;
  } cases[] = {
      {"synchronet321d-transcribed-DOOR32.SYS",
       "Hm Derdoc",
       "Hm Derdoc",
       99,
       1440,
       2,
       "Synchronet BBS for Linux  Version 3.21d",
       "38400",
       1,
       {LineKind::Stdio, "", -1, 0}},
      {"renegade-DOOR32.SYS",
       "John Smith",
       "John Smith",
       255,
       5998,
       6,
       "Renegade BBS 09-17-07/Alpha",
       "0",
       2,
       {LineKind::Stdio, "", -1, 0}},
      {"talisman037-DOOR32.SYS",
       "Mason Green",
       "Zzzzrrr",
       100,
       90,
       1,
       "Talisman v0.37-dev",
       "38400",
       1,
       {LineKind::Telnet, "", 8, 0, true}},
      {"talisman051-DOOR32.SYS",
       "Robbie Whiting",
       "aLPHA",
       100,
       90,
       1,
       "Talisman v0.51-dev",
       "67600",
       1,
       {LineKind::Stdio, "", -1, 0}},
      // Synchronet 3.22a for Linux, I/O method Standard: the caller on standard input and output.
      {"synchronet322-linux-stdio-DOOR32.SYS",
       "Bob Caller",
       "Bob Caller",
       10,
       9,
       1,
       "Synchronet BBS for Linux  Version 3.22a",
       "38400",
       2,
       {LineKind::Stdio, "", -1, 0}},
      // I/O method Socket: descriptor 14, a socket the BBS relays to the caller.
      {"synchronet322-linux-socket-DOOR32.SYS",
       "Bob Caller",
       "Bob Caller",
       10,
       7,
       1,
       "Synchronet BBS for Linux  Version 3.22a",
       "38400",
       2,
       {LineKind::Telnet, "", 14, 0, true}},
      // ENiGMA½: type 2 with handle -1 whether the door talks over its pseudo-terminal or
      // connects back to the BBS (MARLO_LINE=tcp:...); line 4 is the board's name.
      {"enigma-linux-DOOR32.SYS",
       "Patplayer Smith",
       "patplayer",
       30,
       546,
       1,
       "MARLO Test Board",
       "115200",
       2,
       {LineKind::Stdio, "", -1, 0}},
      // Envy (Talisman's launcher on Linux): type 0, and line 2 the BBS's own telnet socket,
      // which is not the door's; the caller is on the door's pseudo-terminal.
      {"envy-linux-DOOR32.SYS",
       "Carla Caller",
       "Caller",
       10,
       120,
       1,
       "Envy 0.1-6c10b02",
       "38400",
       1,
       {LineKind::Stdio, "", -1, 0}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.File);
    const std::string content = Sample(e.File);
    ASSERT_FALSE(content.empty());
    // As stored, and with LF, CR LF (ENiGMA, Envy) and mixed line ends.
    std::string lf, crlf, mixed;
    bool odd = false;
    for (char c : content) {
      if (c == '\r') continue;
      if (c == '\n') {
        crlf += '\r';
        if (odd) mixed += '\r';
        odd = !odd;
      }
      lf += c;
      crlf += c;
      mixed += c;
    }
    for (const std::string& text : {content, lf, crlf, mixed}) {
      const CallerState c = Parse(text);
      EXPECT_EQ(c.DropFileType, kDoor32Sys);
      EXPECT_EQ(c.UserName, e.UserName);
      EXPECT_EQ(c.UserAlias, e.Alias);
      EXPECT_EQ(c.SecurityLevel, e.Security);
      EXPECT_EQ(c.MinutesLeftAtEntry, e.Minutes);
      EXPECT_EQ(c.MinutesLeft, e.Minutes);
      EXPECT_EQ(c.NodeNumber, e.Node);
      EXPECT_EQ(c.DropBbsName, e.Bbs);
      EXPECT_EQ(c.ConnectBaud, e.Baud);
      EXPECT_EQ(c.PortBaud, e.Baud);
      EXPECT_EQ(c.UserRecord, e.UserRecord);
      EXPECT_EQ(c.IsSysop, e.UserRecord == 1 ? 1 : 0);
      EXPECT_EQ(c.ColourMode, -1);  // emulation 1, ANSI
      EXPECT_EQ(c.ComPort, 0);
      EXPECT_NE(c.ConnectBaud, "LOCAL") << "a local visit is asked for on the command line only";
      EXPECT_EQ(c.LogonTimeText, "18:40");
      EXPECT_EQ(c.LastCallDate, "03-14-26");
      EXPECT_EQ(c.LocalDisplay, -1);
      EXPECT_EQ(LineOf(c), e.Line);
    }
  }
}

TEST(Door32SysTest, EmulationZeroIsPlainTextAndOneToFourAnsi) {
  for (const char* emulation : {"0", "5", "", "ANSI", "-1"}) {
    SCOPED_TRACE(emulation);
    EXPECT_EQ(Parse(std::string("2\n5\n\n\n\n\n\n\n\n") + emulation + "\n1\n").ColourMode, 0);
  }
  for (const char* emulation : {"1", "2", "3", "4", " 1 "}) {
    SCOPED_TRACE(emulation);
    EXPECT_EQ(Parse(std::string("2\n5\n\n\n\n\n\n\n\n") + emulation + "\n1\n").ColourMode, -1);
  }
}

TEST(Door32SysTest, HostileFilesReadWithoutFailing) {
  struct Case {
    const char* Name;
    std::string Content;
    const char* UserName;
    std::int32_t Security;
    std::int16_t Minutes;
    std::int16_t Node;
    LineSetting Line;
  } cases[] = {
      {"empty", "", "", 0, 0, 1, {LineKind::Stdio, "", -1, 0}},
      {"short: two lines", "2\n7\n", "", 0, 0, 1, {LineKind::Telnet, "", 7, 0, true}},
      {"empty lines", "\n\n\n\n\n\n\n\n\n\n\n", "", 0, 0, 1, {LineKind::Stdio, "", -1, 0}},
      {"huge numbers",
       "2\n99999999999999999999\n115200\nX\n99999999\nBig\nBig\n99999999999\n86400\n1\n"
       "9999999\n",
       "Big",
       INT32_MAX,
       32767,
       32767,
       {LineKind::Stdio, "", -1, 0}},
      {"negative numbers",
       "1\n-5\n0\nX\n-1\nNeg\nNeg\n-20\n-60\n1\n-3\n",
       "Neg",
       -20,
       -60,
       1,
       {LineKind::Stdio, "", -1, 0}},
      {"binary bytes",
       "\xFF\x00\x01\n2\x00\n\x1B[2J\n\n\n\xFE\xFF\n\n1e9\n"s,
       "\xFE\xFF",
       1,
       0,
       1,
       {LineKind::Stdio, "", -1, 0}},
      {"WWIV's seconds",
       "0\n0\n57600\nWWIV 5.2\n1\nAl\nAl\n50\n3600\n1\n1\n",
       "Al",
       50,
       3600,
       1,
       {LineKind::Stdio, "", -1, 0}},
      {"blanks around values",
       " 2 \n 9 \n\n\n\n  Ann Bee  \n\n\n 30 \n",
       "Ann Bee",
       0,
       30,
       1,
       {LineKind::Telnet, "", 9, 0, true}},
      {"more than eleven lines",
       "0\n-1\n0\nX\n1\nA\nB\n10\n20\n1\n3\nextra\n",
       "A",
       10,
       20,
       3,
       {LineKind::Stdio, "", -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CallerState caller = Parse(c.Content);
    EXPECT_EQ(caller.UserName, c.UserName);
    EXPECT_EQ(caller.SecurityLevel, c.Security);
    EXPECT_EQ(caller.MinutesLeftAtEntry, c.Minutes);
    EXPECT_EQ(caller.NodeNumber, c.Node);
    EXPECT_EQ(LineOf(caller), c.Line);
  }
}

TEST(CallerLineChoiceTest, TheSysopsWordThenDoor32ThenThePort) {
  CallerState doorSysLocal;  // DOOR.SYS with COM0:
  doorSysLocal.DropFileType = kDoorSys;
  doorSysLocal.ComPort = 0;
  doorSysLocal.ConnectBaud = "LOCAL";
  CallerState doorSysCom2 = doorSysLocal;
  doorSysCom2.ComPort = 2;
  doorSysCom2.ConnectBaud = "38400";
  auto door32 = [](const char* type, const char* handle) {
    CallerState c;
    c.DropFileType = kDoor32Sys;
    c.Door32CommType = type;
    c.Door32Handle = handle;
    return c;
  };
  const LineSetting stdio{LineKind::Stdio, "", -1, 0};
  struct Case {
    const char* Name;
    const char* MarloLine;
    CallerState Caller;
    CallerLineChoice Expected;
  } cases[] = {
      {"port 0 without MARLO_LINE is local", nullptr, doorSysLocal, {true, std::nullopt}},
      {"an empty MARLO_LINE is unset", "", doorSysLocal, {true, std::nullopt}},
      {"MARLO_LINE overrides port 0", "stdio", doorSysLocal, {false, stdio}},
      {"the port's serial device",
       nullptr,
       doorSysCom2,
       {false, LineSetting{LineKind::Device, "/dev/ttyS1", -1, 0}}},
      {"MARLO_LINE over the port",
       "/dev/ttyUSB0",
       doorSysCom2,
       {false, LineSetting{LineKind::Device, "/dev/ttyUSB0", -1, 0}}},
      {"Synchronet socket I/O",
       nullptr,
       door32("2", "8"),
       {false, LineSetting{LineKind::Telnet, "", 8, 0, true}}},
      {"a serial handle",
       nullptr,
       door32("1", "7"),
       {false, LineSetting{LineKind::Descriptor, "", 7, 0}}},
      {"Synchronet stdio", nullptr, door32("0", "-1"), {false, stdio}},
      {"ENiGMA", nullptr, door32("2", "-1"), {false, stdio}},
      {"Mystic on Linux", nullptr, door32("2", "0"), {false, stdio}},
      {"Renegade's empty handle", nullptr, door32("0", ""), {false, stdio}},
      {"type 0 ignores a handle", nullptr, door32("0", "5"), {false, stdio}},
      {"type 1 with handle 0", nullptr, door32("1", "0"), {false, stdio}},
      {"an unknown type", nullptr, door32("3", "5"), {false, stdio}},
      {"a handle that is no number", nullptr, door32("2", "9x"), {false, stdio}},
      {"a handle beyond int", nullptr, door32("2", "99999999999"), {false, stdio}},
      {"MARLO_LINE over DOOR32.SYS",
       "telnet:4",
       door32("0", "-1"),
       {false, LineSetting{LineKind::Telnet, "", 4, 0}}},
      {"connect back",
       "tcp:127.0.0.1:7000",
       door32("2", "-1"),
       {false, LineSetting{LineKind::Connect, "127.0.0.1", -1, 7000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ChooseCallerLine(LineNamedBySysop(c.MarloLine), c.Caller), c.Expected);
  }
}

// A MARLO_LINE that names no line stops the door with the variable and its value, whatever the
// drop file says: it never becomes a visit at the console.
TEST(CallerLineChoiceTest, AMarloLineThatNamesNoLineIsRefused) {
  for (const char* value : {"fd:-1", "fd:abc", "fd:99999999999", "tcp:127.0.0.1",
                            "tcp:", "tcp:127.0.0.1:99999", "bogus"}) {
    SCOPED_TRACE(value);
    try {
      LineNamedBySysop(value);
      ADD_FAILURE() << "accepted";
    } catch (const platform::DoorError& e) {
      EXPECT_EQ(e.Number(), platform::kBadFileName);
      EXPECT_NE(e.Detail().find(std::string("MARLO_LINE=") + value + " names no line"),
                std::string::npos)
          << e.Detail();
    }
  }
}

}  // namespace
}  // namespace marlo::bbs
