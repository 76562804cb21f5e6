// Failures a sysop must be able to act on: every start-up error's line in HINGES.ERR names the
// file or the setting and the system's reason; a caller on the door's standard output is told the
// door is not available; and a failure the log cannot take still leaves its line somewhere.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kUnavailable[] = "This door is not available right now. Please tell the sysop.";

class StartUpErrorsTest : public VisitTest {
 protected:
  std::string Log() const { return FileExists("HINGES.ERR") ? dir_.Read("HINGES.ERR") : ""; }
};

TEST_F(StartUpErrorsTest, EachStartUpErrorsLogLineNamesWhatFailed) {
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Env;
    std::vector<std::string> Args;  // empty: the configuration file alone
    const char* Config;             // the configuration file as written; nullptr: the visits'
    mode_t ConfigMode;              // 0: as written
    bool DropFile;                  // DOOR.SYS is there
    const char* Logged;             // after "Hinges: ERROR #  NN  in Line N  ON date AT time  "
    int Number;
  } cases[] = {
      {"no configuration file",
       {},
       {"NOPE.CFG"},
       nullptr,
       0,
       true,
       "NOPE.CFG: No such file or directory",
       53},
      {"an unreadable configuration file",
       {},
       {},
       nullptr,
       0200,
       true,
       "MARLO.CFG: Permission denied",
       70},
      {"a configuration file cut short",
       {},
       {},
       "DOOR.SYS\r\nBBS\r\nJane\r\n",
       0,
       true,
       "MARLO.CFG: line 4 is missing (the configuration file has 3 lines)",
       62},
      {"no drop file", {}, {}, nullptr, 0, false, "DOOR.SYS: No such file or directory", 53},
      {"a MARLO_LINE that names no line",
       {{"MARLO_LINE", "bogus"}},
       {},
       nullptr,
       0,
       true,
       "MARLO_LINE=bogus names no line (stdio, fd:N, telnet:N, tcp:HOST:PORT or the path of a "
       "device)",
       64},
      {"a MARLO_CHARSET that names no character set",
       {{"MARLO_CHARSET", "latin1"}},
       {},
       nullptr,
       0,
       true,
       "MARLO_CHARSET=latin1 names no character set (cp437, utf8 or auto)",
       64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(dir_ / "HINGES.ERR");
    DoorOptions options = VisitOptions();
    options.ObeyFilePermissions = true;
    options.Env.insert(options.Env.end(), c.Env.begin(), c.Env.end());
    if (!c.Args.empty()) options.Args = c.Args;
    if (c.Config != nullptr) dir_.Write(configName_, c.Config);
    if (c.ConfigMode != 0)
      fs::permissions(dir_ / configName_, static_cast<fs::perms>(c.ConfigMode));
    if (!c.DropFile) fs::remove(dir_ / dropFileName_);
    Launch(options);
    const ExitStatus status = Door().WaitForExit();
    fs::permissions(dir_ / configName_, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(status.Exited) << Screen().Dump();
    EXPECT_EQ(status.Code, 2);
    const std::string log = Log();
    const std::string form = "Hinges: ERROR #  " + std::to_string(c.Number) + "  in Line ";
    EXPECT_EQ(log.rfind(form, 0), 0u) << log;
    const std::string stamp = "  ON 02-15-1996 AT 14:05:";
    const std::size_t at = log.find(stamp);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.substr(at + stamp.size() + 2), std::string("  ") + c.Logged + "\r\n") << log;
  }
}

// A MARLO_CHARSET that names nothing stops a local visit too, though it has no line to set up.
TEST_F(StartUpErrorsTest, ABadCharsetStopsALocalVisitToo) {
  DoorOptions options = VisitOptions();
  options.Args = {configName_, "LOCAL"};
  options.Env.emplace_back("MARLO_CHARSET", "latin1");
  Launch(options);
  const ExitStatus status = Door().WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 2);
  EXPECT_NE(Log().find("  MARLO_CHARSET=latin1 names no character set"), std::string::npos)
      << Log();
}

// The caller's line is the door's standard input and output (MARLO_LINE=stdio, or a DOOR32.SYS
// of type 0): a broken configuration leaves the caller one line, not a silent screen, whether it
// breaks before the line is open or after.
TEST_F(StartUpErrorsTest, ACallerOnStandardOutputIsToldTheDoorIsNotAvailable) {
  struct Case {
    const char* Name;
    bool ConfigThere;
    const char* Charset;  // MARLO_CHARSET
  } cases[] = {
      {"no configuration file, before the line is open", false, "cp437"},
      {"a MARLO_CHARSET that names nothing, once the line is open", true, "latin1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    launch_.Link = CallerLink::StdioTerminal;
    DoorOptions options = VisitOptions();
    options.Env.emplace_back("MARLO_LINE", "stdio");
    options.Env.emplace_back("MARLO_CHARSET", c.Charset);
    if (!c.ConfigThere) options.Args = {"NOPE.CFG"};
    Launch(options);
    const ExitStatus status = Door().WaitForExit();
    ASSERT_TRUE(status.Exited);
    EXPECT_EQ(status.Code, 2);
    EXPECT_TRUE(Screen().Contains(kUnavailable)) << Screen().Dump();
    EXPECT_FALSE(Screen().Contains("Want Instructions?"));
  }
}

// A folder the door may not write in, in the stdio set-up: the game cannot keep its players and
// the log cannot take the failure, so the failure's line goes to the door's standard error,
// which the BBS keeps apart from the caller's line.
TEST_F(StartUpErrorsTest, AFolderTheDoorCannotWriteLeavesTheLineOnStandardError) {
  launch_.Link = CallerLink::StdioTerminal;
  DoorOptions options = VisitOptions();
  options.Env.emplace_back("MARLO_LINE", "stdio");
  options.Env.emplace_back("MARLO_TEST_SEED", "7");
  options.ObeyFilePermissions = true;
  test::TempDir elsewhere;
  options.StderrPath = fs::absolute(elsewhere / "stderr.txt").string();
  fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  Launch(options);
  Key("n");
  const ExitStatus status = Door().WaitForExit();
  fs::permissions(dir_.Path(), fs::perms::owner_all);
  ASSERT_TRUE(status.Exited) << Screen().Dump();
  EXPECT_EQ(status.Code, 2);
  EXPECT_FALSE(FileExists("HINGES.ERR"));
  const std::string err = elsewhere.Read("stderr.txt");
  EXPECT_NE(err.find("marlo: could not write HINGES.ERR (HINGES.ERR: Permission denied): Hinges: "
                     "ERROR #  70  in Line "),
            std::string::npos)
      << err;
  // The first file the game makes: the notes, whose waiting ones it counts.
  EXPECT_NE(err.find("  MARLO.MSG: Permission denied\n"), std::string::npos) << err;
}

// The same where the door's standard error is the caller's line too (a BBS that hands the door
// one terminal for everything): the failure's line must not reach the caller, so it goes to the
// system log.
TEST_F(StartUpErrorsTest, WithStandardErrorOnTheCallersLineTheLineGoesToTheSystemLog) {
  // A system log of the test's own: a datagram socket that the door sees as /dev/log.
  test::TempDir logFolder;
  const std::string logPath = fs::absolute(logFolder / "log").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(logPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, logPath.c_str(), logPath.size() + 1);
  const int log = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ASSERT_GE(log, 0);
  ASSERT_EQ(bind(log, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  launch_.Link = CallerLink::StdioTerminal;
  DoorOptions options = VisitOptions();
  options.Env.emplace_back("MARLO_LINE", "stdio");
  options.Env.emplace_back("MARLO_TEST_SEED", "7");
  options.ObeyFilePermissions = true;
  options.SystemLogFolder = fs::absolute(logFolder.Path()).string();
  fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  Launch(options);
  Key("n");
  const ExitStatus status = Door().WaitForExit();
  fs::permissions(dir_.Path(), fs::perms::owner_all);
  std::string messages;
  char message[2048];
  for (ssize_t n; (n = recv(log, message, sizeof message, 0)) > 0;)
    messages.append(message, static_cast<std::size_t>(n)) += '\n';
  close(log);
  ASSERT_TRUE(status.Exited) << Screen().Dump();
  if (status.Code == kNoMountNamespace) GTEST_SKIP() << "no mount namespace for a log of its own";
  EXPECT_EQ(status.Code, 2);
  EXPECT_NE(messages.find("marlo[" + std::to_string(Door().Pid()) + "]: could not write HINGES.ERR "
                          "(HINGES.ERR: Permission denied): Hinges: ERROR #  70  in Line "),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("  MARLO.MSG: Permission denied"), std::string::npos) << messages;
  EXPECT_FALSE(Screen().Contains("HINGES.ERR")) << Screen().Dump();
}

}  // namespace
}  // namespace marlo::e2e
