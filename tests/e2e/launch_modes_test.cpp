// Each way a BBS of today starts a native door on Linux, with the real program: the caller on
// the door's standard input and output (Synchronet's I/O method Standard, Mystic, ENiGMA's stdio
// mode, Envy and Talisman, WWIV, a plain ssh host), on an inherited telnet socket named by
// DOOR32.SYS, on a connection the door makes back to its BBS (ENiGMA's socket mode), and on a
// plain host's telnet socket. Where a BBS was run with the door, the visit reads the drop file it
// wrote (tests/data/bbs-samples) and the door is started as the README's recipe starts it. Each
// visit reaches the table and goes back to the BBS.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// DOOR32.SYS as a BBS writes it for the caller of the other visits: a level-10 caller with an
// hour left, ANSI, node 1.
std::string Door32Sys(const std::string& commType, const std::string& handle) {
  return commType + "\n" + handle + "\n38400\nSynchronet BBS for Linux  Version 3.21d\n7\n" +
         "John Doe\nJD\n10\n60\n1\n1\n";
}

// A drop file a real BBS wrote for the door (tests/data/bbs-samples), byte for byte.
std::string RealDropFile(const std::string& name) {
  std::ifstream in(fs::path(MARLO_BBS_SAMPLES) / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LaunchModeTest : public VisitTest {
 protected:
  void UseDoor32(const std::string& commType, const std::string& handle) {
    dropFileName_ = "door32.sys";  // Mystic and ENiGMA write it in lower case
    dropFile_ = Door32Sys(commType, handle);
    SetConfigLine(1, "DOOR32.SYS");
  }

  // An ENiGMA½ door entry (`cmd: /bin/sh`, `args` as given): the real door32.sys in a node
  // folder, found through ENIGMA.CFG's line 1 `%PCBDIR%/DOOR32.SYS`, the door as ./marlo.
  void UseEnigmaEntry(const std::string& command, std::vector<std::string> args) {
    dropFileName_ = "node1/door32.sys";
    dropFile_ = RealDropFile("enigma-linux-DOOR32.SYS");
    SetConfigLine(1, "%PCBDIR%/DOOR32.SYS");
    configName_ = "ENIGMA.CFG";
    fs::create_symlink(MARLO_BINARY, dir_ / "marlo");
    program_ = "/bin/sh";
    launch_.Args = {"-c", command, "sh"};
    for (std::string& arg : args) launch_.Args.push_back(std::move(arg));
    launch_.Args.push_back(fs::absolute(dir_ / "node1/door32.sys").string());
  }

  // The caller plays: no instructions, the table, the standings, back to the BBS.
  void VisitToTheTableAndBack(const std::string& enter = "\r") {
    ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
    Key("n");
    {
      const EmulatedScreen& screen = Screen();
      SCOPED_TRACE(screen.Dump());
      EXPECT_TRUE(Shows(screen, {.Top = 2, .Left = 61, .Text = {" MARLO POKER v4.4 "}}));
      for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(Shows(
            screen,
            {.Top = 17, .Left = kCardCols[k] + 3, .Text = {"[" + std::to_string(k + 1) + "]"}}));
      }
      EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 34, .Text = {"Deck"}}));
    }
    Key("q");
    ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
    Key(enter);
    ExpectBackAtTheBbs();
    EXPECT_FALSE(FileExists("HINGES.ERR")) << dir_.Read("HINGES.ERR");
  }
};

// Synchronet 3.22 for Linux, I/O method Standard (and WWIV, an ssh host): the caller's
// pseudo-terminal is the door's standard input and output, DOOR32.SYS says 0 and -1, MARLO_LINE
// is not set.
TEST_F(LaunchModeTest, Door32StdioOnThePseudoTerminal) {
  dropFileName_ = "DOOR32.SYS";
  dropFile_ = RealDropFile("synchronet322-linux-stdio-DOOR32.SYS");
  SetConfigLine(1, "DOOR32.SYS");
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  VisitToTheTableAndBack();
  EXPECT_EQ(dir_.Read("DOOR32.SYS"), dropFile_) << "nothing is written back";
  ASSERT_EQ(ReadPlayers().size(), 1u);
  EXPECT_EQ(ReadPlayers()[0].Name, "BOB CALLER" + std::string(20, ' '));
}

// Synchronet's DOOR.SYS says COM1:, but the caller is on standard input and output: the recipe
// names the line on the command line through /usr/bin/env (scfg has no environment per program).
TEST_F(LaunchModeTest, DoorSysWithStdioNamedOnTheCommandLine) {
  dropFile_ = RealDropFile("synchronet322-linux-DOOR.SYS");
  ASSERT_TRUE(dropFile_.starts_with("COM1:"));
  program_ = "/usr/bin/env";
  launch_.Args = {"MARLO_LINE=stdio", MARLO_BINARY, configName_};
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  VisitToTheTableAndBack();
  ASSERT_EQ(ReadPlayers().size(), 1u);
  EXPECT_EQ(ReadPlayers()[0].Name, "SYSOP" + std::string(25, ' '));
}

// Mystic on Linux: DOOR32.SYS says telnet with handle 0, and the caller is on standard input.
TEST_F(LaunchModeTest, Door32TelnetWithHandleZeroIsStdio) {
  UseDoor32("2", "0");
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  VisitToTheTableAndBack();
}

// A BBS that hands the door the caller's own telnet connection, its number on DOOR32.SYS line 2
// with comm type 2. The BBS has negotiated with the client, so the door offers nothing; the
// client asks for an option, sends a window size and ends its Enter key with NUL, as telnet
// clients do, and the door answers and reads past it all.
TEST_F(LaunchModeTest, Door32InheritedTelnetSocket) {
  UseDoor32("2", "5");
  launch_.Link = CallerLink::InheritedTelnetSocket;
  launch_.InheritedFd = 5;
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  EXPECT_EQ(door.CallerLineBytes().find('\xFF'), std::string::npos) << "no offers of its own";
  // DO ECHO, WILL NAWS and its subnegotiation (80 x 25), then the answer.
  Key("\xFF\xFD\x01\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0n"s);
  EXPECT_NE(door.CallerLineBytes().find("\xFF\xFB\x01"), std::string::npos) << "WILL ECHO";
  EXPECT_TRUE(Shows(Screen(), {.Top = 2, .Left = 61, .Text = {" MARLO POKER v4.4 "}}))
      << Screen().Dump();
  Key("q");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r\0"s);
  ExpectBackAtTheBbs();
}

// Synchronet's socket I/O on Linux: DOOR32.SYS type 2 names a socket whose far end is
// Synchronet's relay. Synchronet has negotiated with the caller and escapes every 0xFF the door
// writes, so whatever telnet the door wrote would reach the caller's screen as characters: the
// caller sees only the game's bytes.
TEST_F(LaunchModeTest, SynchronetsRelayedSocketCarriesOnlyTheGamesBytes) {
  dropFileName_ = "door32.sys";
  dropFile_ =
      "2\n5\n38400\nSynchronet BBS for Linux  Version 3.22a\n7\nJohn Doe\nJD\n10\n60\n1\n1\n";
  SetConfigLine(1, "DOOR32.SYS");
  launch_.Link = CallerLink::RelayedSocket;
  launch_.InheritedFd = 5;
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  EXPECT_EQ(door.CallerBytes().find('\xFF'), std::string::npos);
  EXPECT_EQ(door.CallerBytes().rfind("\x1B[", 0), 0u) << "the title's first sequence comes first";
  VisitToTheTableAndBack();
  EXPECT_EQ(door.CallerBytes().find('\xFF'), std::string::npos);
}

// A plain host without a BBS, started per connection by an inetd-style listener: the telnet
// socket is the door's standard input, named by MARLO_LINE=telnet:0. Here the door is the telnet
// server and opens the negotiation itself.
TEST_F(LaunchModeTest, InetdTelnetSocketOnStandardInput) {
  UseDoor32("0", "-1");
  launch_.Link = CallerLink::InheritedTelnetSocket;
  launch_.InheritedFd = 0;
  launch_.Headless = true;
  extraEnv_ = {{"MARLO_LINE", "telnet:0"}};
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  EXPECT_EQ(door.CallerLineBytes().rfind("\xFF\xFB\x01\xFF\xFB\x03", 0), 0u)
      << "WILL ECHO, WILL SUPPRESS-GO-AHEAD";
  VisitToTheTableAndBack("\r\0"s);
}

// ENiGMA's stdio mode: the door entry's shell command finds the node folder of the drop file
// ENiGMA writes, in lower case, and the door reads it through line 1's upper-case name.
TEST_F(LaunchModeTest, EnigmaStdioEntry) {
  UseEnigmaEntry("PCBDIR=$(dirname \"$1\") exec ./marlo ENIGMA.CFG", {});
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  VisitToTheTableAndBack();
  ASSERT_EQ(ReadPlayers().size(), 1u);
  EXPECT_EQ(ReadPlayers()[0].Name, "PATPLAYER SMITH" + std::string(15, ' '));
}

// ENiGMA's socket mode: ENiGMA listens on a port it passes in the door's arguments ({srvPort})
// and the door connects back. Started exactly as the README's door entry starts it.
TEST_F(LaunchModeTest, ConnectBackToTheBbs) {
  UseEnigmaEntry("MARLO_LINE=tcp:127.0.0.1:$1 PCBDIR=$(dirname \"$2\") exec ./marlo ENIGMA.CFG",
                 {"{srvPort}"});
  launch_.Link = CallerLink::ConnectBack;
  extraEnv_ = {{"MARLO_LINE", ""}};  // the BBS's own environment names no line
  Start(7);
  VisitToTheTableAndBack();
}

// Envy (Talisman's door launcher on Linux): the door's script gets the node number as $1 and runs
// on a pseudo-terminal of its own; door32.sys in the node's temporary folder says type 0, and its
// line 2 (the BBS's own telnet socket) is not the door's.
TEST_F(LaunchModeTest, EnvyScriptWithTheNodeNumber) {
  dropFileName_ = "temp/1/door32.sys";
  dropFile_ = RealDropFile("envy-linux-DOOR32.SYS");
  SetConfigLine(1, fs::absolute(dir_ / "temp/1/DOOR32.SYS").string());
  configName_ = "NODE1.CFG";
  fs::create_symlink(MARLO_BINARY, dir_ / "marlo");
  dir_.Write("marlo.sh", "#!/bin/sh\ncd " + fs::absolute(dir_.Path()).string() +
                             " || exit 1\nexec ./marlo \"NODE$1.CFG\"\n");
  program_ = "/bin/sh";
  launch_.Args = {fs::absolute(dir_ / "marlo.sh").string(), "1"};
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  VisitToTheTableAndBack();
  ASSERT_EQ(ReadPlayers().size(), 1u);
  EXPECT_EQ(ReadPlayers()[0].Name, "CARLA CALLER" + std::string(18, ' '));
}

// A plain ssh host: the account's forced command is the example script with the configuration
// file's path; it writes the caller's DOOR32.SYS and starts the door (MARLO_DOOR: this build's,
// in place of the installed one) in that file's folder on the session's pseudo-terminal.
TEST_F(LaunchModeTest, PlainHostScriptOnAnSshSession) {
  const fs::path examples = fs::path(MARLO_TEST_DATA).parent_path().parent_path() / "examples";
  SetConfigLine(1, "%PCBDIR%/DOOR32.SYS");
  program_ = "/bin/sh";
  launch_.Args = {(examples / "marlo-plain-host.sh").string(),
                  fs::absolute(dir_ / "MARLO.CFG").string()};
  launch_.Link = CallerLink::StdioTerminal;
  extraEnv_ = {{"USER", "jdoe"}, {"MARLO_DOOR", MARLO_BINARY}};
  Start(7);
  VisitToTheTableAndBack();
  EXPECT_TRUE(FileExists("MARLO.USR"));
  EXPECT_NE(dir_.Read("MARLO.USR").find("JDOE"), std::string::npos) << "the account's name";
}

// A sysop's MARLO_LINE holds over a drop file's local port (COM0:): the caller is on that line.
// Without MARLO_LINE the same drop file is a local visit (door_start_exit_test).
TEST_F(LaunchModeTest, NamedLineOverridesALocalPort) {
  std::string local = kDoorSys;
  local.replace(0, 5, "COM0:");
  dropFile_ = local;
  Start(7);
  VisitToTheTableAndBack();
}

}  // namespace
}  // namespace marlo::e2e
