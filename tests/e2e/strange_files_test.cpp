// Something other than a regular file where the door or marlo-sysop looks for one (a FIFO, as
// anyone who may write in the folder can leave), and the hang-up signals while the door waits:
// each is refused or answered at once, never waited on.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

// Far more than the door needs to give up or to end, far less than a wait that nothing ends.
constexpr auto kDeadline = 8s;

class StrangeFilesTest : public VisitTest {
 protected:
  // A FIFO (with nobody at its other end) in place of the file.
  void MakeFifo(const std::string& name) const {
    fs::remove(dir_ / name);
    ASSERT_EQ(mkfifo((dir_ / name).c_str(), 0644), 0) << name;
  }
  std::string Log() const { return FileExists("HINGES.ERR") ? dir_.Read("HINGES.ERR") : ""; }
};

// Each file of the door a FIFO in turn, with the visit taken as far as the door opens it.
TEST_F(StrangeFilesTest, TheDoorRefusesAFifoInPlaceOfAnyOfItsFiles) {
  struct Case {
    const char* File;
    int ConfigLine;  // changed to ConfigText first; 0: none
    const char* ConfigText;
    std::vector<const char*> Keys;  // the caller's answers that lead to the file
  } cases[] = {
      {"MARLO.CFG", 0, "", {}},
      {"DOOR.SYS", 0, "", {}},
      {"MARLO.USR", 0, "", {"n"}},
      {"MARLO.MSG", 0, "", {"n"}},
      {"MARLO.ISC", 32, "1", {"n"}},
      {"MARLO.INS", 0, "", {"y"}},
      {"MARLOBUL.TXT", 0, "", {"n", "q", "\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    for (const char* name : {"MARLO.USR", "MARLO.MSG", "MARLO.ISC", "MARLO.INS", "MARLOBUL.TXT",
                             "MARLOBUL.ANS", "HINGES.ERR"})
      fs::remove(dir_ / name);
    config_ = DefaultConfigLines();
    if (c.ConfigLine != 0) SetConfigLine(c.ConfigLine, c.ConfigText);
    DoorOptions options = VisitOptions();
    options.Env.emplace_back("MARLO_TEST_SEED", "7");  // a deal that reaches the command prompt
    MakeFifo(c.File);
    Launch(options);
    for (const char* key : c.Keys) Key(key);
    const ExitStatus status = Door().WaitForExit(kDeadline);
    ASSERT_TRUE(status.Exited) << "still waiting\n" << Screen().Dump();
    EXPECT_EQ(status.Code, 2);
    EXPECT_NE(Log().find(std::string(c.File) + ": is a FIFO (named pipe), not a regular file"),
              std::string::npos)
        << Log();
    fs::remove(dir_ / c.File);
  }
}

// The error log a FIFO too: the failure's line goes to the door's standard error instead.
TEST_F(StrangeFilesTest, AFifoInPlaceOfTheErrorLogLeavesTheLineOnStandardError) {
  DoorOptions options = VisitOptions();
  options.Env.emplace_back("MARLO_TEST_FAIL", "57,3");
  options.StderrPath = fs::absolute(dir_ / "stderr.txt").string();
  MakeFifo("HINGES.ERR");
  Launch(options);
  const ExitStatus status = Door().WaitForExit(kDeadline);
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 2);
  const std::string err = dir_.Read("stderr.txt");
  EXPECT_NE(err.find("marlo: could not write HINGES.ERR (HINGES.ERR: is a FIFO (named pipe), not "
                     "a regular file): Hinges: ERROR #  57  in Line 3  ON 02-15-1996 AT 14:05:"),
            std::string::npos)
      << err;
}

// A sparse MARLO.USR or MARLO.ISC of several gigabytes, beyond what the door reads: refused at
// once with the file named, the door's memory as small as on any visit.
TEST_F(StrangeFilesTest, AHugeRecordFileIsRefusedWithoutBeingRead) {
  constexpr std::int64_t kHuge = 3LL * 1024 * 1024 * 1024;
  // The most the visit may take, the test program's own pages before the door's start included:
  // a tenth of what reading the file would take.
  constexpr long kGenerousPeakKb = 300 * 1024;
  struct Case {
    const char* File;
    const char* InterBbs;  // configuration line 32
    const char* Refusal;
  } cases[] = {
      {"MARLO.USR", "0", "MARLO.USR: holds 24219740 players, more than the 100000 the door reads"},
      {"MARLO.ISC", "1", "MARLO.ISC: holds 12833567 records, more than the 200000 the door reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    fs::remove(dir_ / "HINGES.ERR");
    fs::remove(dir_ / "MARLO.USR");
    fs::remove(dir_ / "MARLO.ISC");
    SetConfigLine(32, c.InterBbs);
    DoorOptions options = VisitOptions();
    options.Env.emplace_back("MARLO_TEST_SEED", "7");
    dir_.Write(c.File, "");
    fs::resize_file(dir_ / c.File, kHuge);
    Launch(options);
    Key("n");
    const ExitStatus status = Door().WaitForExit(kDeadline);
    ASSERT_TRUE(status.Exited) << Screen().Dump();
    EXPECT_EQ(status.Code, 2);
    EXPECT_NE(Log().find(c.Refusal), std::string::npos) << Log();
    EXPECT_LT(status.PeakMemoryKb, kGenerousPeakKb);
    EXPECT_EQ(fs::file_size(dir_ / c.File), static_cast<std::uintmax_t>(kHuge)) << "left as it was";
  }
}

// Each marlo-sysop command with a FIFO in place of the file it reads or writes: a clear error
// naming the file, at once, and the exit status of a file that could not be read or written (a
// packet that cannot be read is one packet refused).
TEST_F(StrangeFilesTest, MarloSysopRefusesAFifoInPlaceOfTheFileEachCommandUses) {
  constexpr int kFileFailed = 3;
  constexpr int kDataRefused = 1;
  struct Case {
    std::vector<std::string> Args;
    const char* Fifo;
    int Status;
  } cases[] = {
      {{"check", "FIFO.CFG"}, "FIFO.CFG", kFileFailed},
      {{"players"}, "MARLO.USR", kFileFailed},
      {{"player", "JOHN DOE", "--score", "5"}, "MARLO.USR", kFileFailed},
      {{"player", "JOHN DOE", "--delete", "--config", "MARLO.CFG"}, "MARLO.ISC", kFileFailed},
      {{"notes"}, "MARLO.MSG", kFileFailed},
      {{"note", "1", "--delete"}, "MARLO.MSG", kFileFailed},
      {{"interbbs"}, "MARLO.ISC", kFileFailed},
      {{"maintenance", "--config", "MARLO.CFG"}, "MARLO.USR", kFileFailed},
      {{"maintenance", "--config", "FIFO.CFG"}, "FIFO.CFG", kFileFailed},
      {{"exchange", "export", "out", "--config", "MARLO.CFG"}, "MARLO.LGS", kFileFailed},
      {{"exchange", "import", "in.mpk", "--config", "MARLO.CFG"}, "in.mpk", kDataRefused},
      {{"web", "out", "--config", "MARLO.CFG"}, "MARLO.ISC", kFileFailed},
  };
  SetConfigLine(32, "1");  // inter-BBS play, so the league's commands have work
  VisitOptions();          // writes MARLO.CFG and DOOR.SYS
  fs::create_directory(dir_ / "out");
  WritePlayers(JanuaryPlayers());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.front() + " with " + c.Fifo);
    const std::string saved = FileExists(c.Fifo) ? dir_.Read(c.Fifo) : "";
    MakeFifo(c.Fifo);
    const ProgramResult run = RunProgram(MARLO_SYSOP_BINARY, c.Args, dir_.Path(),
                                         {{"MARLO_TEST_CLOCK", kVisitClock}}, kDeadline);
    EXPECT_TRUE(run.Exited) << "still waiting";
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Output.find(std::string(c.Fifo) + ": is a FIFO (named pipe), not a regular file"),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(run.Output.find(std::string(c.Fifo) + ": " + c.Fifo + ": "), std::string::npos)
        << "the file named once: " << run.Output;
    fs::remove(dir_ / c.Fifo);
    if (!saved.empty()) dir_.Write(c.Fifo, saved);
  }
}

// SIGTERM (as a BBS sends it when its caller hangs up) while the door waits: for a lock another
// node keeps, for the caller's key, for the sysop's shell. The door ends through its own exit at
// once, not after the wait.
TEST_F(StrangeFilesTest, SigtermEndsTheDoorWhileItWaits) {
  struct Case {
    const char* Name;
    std::vector<const char*> Keys;
    bool HoldPlayerFile;
    bool Shell;
  } cases[] = {
      {"a lock another node keeps", {"n"}, true, false},
      {"the caller's key", {}, false, false},
      {"the sysop's shell", {}, false, true},
  };
  dir_.Write("slow-shell.sh", "#!/bin/sh\ntrap '' HUP TERM\nexec sleep 60\n");
  fs::permissions(dir_ / "slow-shell.sh", fs::perms::owner_all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(dir_ / "HINGES.ERR");
    DoorOptions options = VisitOptions();
    options.Env.emplace_back("MARLO_TEST_SEED", "7");
    options.Env.emplace_back("MARLO_SYSOP_KEYS", "1");
    options.Env.emplace_back("SHELL", fs::absolute(dir_ / "slow-shell.sh").string());
    WritePlayers(JanuaryPlayers());
    std::optional<platform::File> held;
    platform::FileLock lock;
    if (c.HoldPlayerFile) {
      held.emplace((dir_ / records::kPlayerFileName), platform::FileAccess::ReadWrite);
      lock =
          platform::FileLock::Acquire(*held, platform::kWholeFile, platform::LockKind::Exclusive);
    }
    Launch(options);
    ASSERT_TRUE(WaitForQuestion(Door(), Screen(), "Want Instructions?")) << Screen().Dump();
    for (const char* key : c.Keys) Door().TypeCaller(key);
    if (c.Shell) Door().TypeLocal("\x1B[15~");  // F5
    ReadUntilQuiet(1s);
    ASSERT_TRUE(Door().Running()) << "the door should be waiting\n" << Screen().Dump();
    kill(Door().Pid(), SIGTERM);
    const ExitStatus status = Door().WaitForExit(kDeadline / 2);
    ASSERT_TRUE(status.Exited) << "still waiting after SIGTERM\n" << Screen().Dump();
    EXPECT_EQ(status.Code, 0) << Log();
    EXPECT_FALSE(FileExists("HINGES.ERR")) << Log();
  }
}

}  // namespace
}  // namespace marlo::e2e
