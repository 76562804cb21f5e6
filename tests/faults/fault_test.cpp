// Faults at the moments that matter, in the real door: a preloaded library (tests/faults/shim/)
// makes the chosen write, fsync, rename or open fail with a full disk (ENOSPC) or a failing disk
// (EIO), or kills the door there. Each visit must end with the error of the error table (or a
// clean exit), in a few seconds, and leave every data file whole; a visit after a kill finds the
// files usable and makes them whole again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/whole_files.h"
#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "platform/error.h"
#include "platform/text_field.h"
#include "records/interbbs_record.h"

namespace marlo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kOldBulletin[] = "the bulletin of yesterday\r\n";

// Where in a visit the fault strikes.
enum class Flow {
  GameStart,   // the first game of the visit: player record, waiting notes, inter-BBS entry
  SaveNote,    // a note saved through the message centre
  EndOfVisit,  // quitting at once: bulletins, drop file
  ErrorTrap,   // a failure the trap logs in HINGES.ERR
};

struct Fault {
  const char* Name;
  Flow Where;
  const char* Call;
  const char* File;
  const char* Do;
  int Error;  // the error number the visit ends with; 0: killed by the fault
  bool InterBbs = false;
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) { return out << fault.Name; }

class FaultTest : public VisitTest {
 protected:
  // Every visit starts with yesterday's bulletins in place: whatever happens, each is there
  // afterwards, old or whole.
  FaultTest() {
    SetConfigLine(6, "99");
    SetConfigLine(17, "010=99/00");
    dir_.Write("MARLOBUL.TXT", kOldBulletin);
    dir_.Write("MARLOBUL.ANS", kOldBulletin);
  }

  void Arm(const char* call, const char* file, const char* what, const char* nth = "1") {
    extraEnv_ = {{"LD_PRELOAD", MARLO_FAULT_SHIM},
                 {"MARLO_FAULT_CALL", call},
                 {"MARLO_FAULT_FILE", file},
                 {"MARLO_FAULT_DO", what},
                 {"MARLO_FAULT_NTH", nth}};
  }

  // A player of this month the caller can write to.
  void WriteRecipient() const {
    records::PlayerRecord ann;
    ann.CreatedMonth = "02";
    ann.Name = "ANN SMITH";
    ann.Score = 10;
    ann.TotalPlays = 1;
    ann.LastPlayDate = "02-14-96";
    ann.PlaysToday = 1;
    WritePlayers({ann});
  }

  // Drives the visit to the place of the fault and on until the door ends, typing what each
  // screen asks; gives up after a bounded number of keys.
  void Drive(Flow flow) {
    if (!Door().WaitForCallerText("Want Instructions?", 20s)) return;
    Type("n");
    if (flow == Flow::SaveNote) {
      for (const char* key : {"m", "s", "ANN SMITH\r", "HELLO\r", "How are you?\r", "s", "q"})
        Type(key);
    }
    for (int k = 0; k < 12 && Door().Running(); ++k) Type(k % 2 == 0 ? "q" : "\r");
  }

  // A key once the door waits for one, unless it has ended meanwhile.
  void Type(const char* key) {
    Settle();
    if (Door().Running()) Door().TypeCaller(key);
    Settle();
  }

  // Ends within the bound: nothing hangs or spins.
  ExitStatus Ended() {
    const Clock::time_point start = Clock::now();
    const ExitStatus status = Door().WaitForExit(20s);
    EXPECT_TRUE(status.Exited || status.Signal != 0) << "still running\n" << Screen().Dump();
    EXPECT_LT(Clock::now() - start, 15s);
    return status;
  }

  void ExpectError(const ExitStatus& status, int error) {
    EXPECT_TRUE(status.Exited) << "signal " << status.Signal;
    EXPECT_EQ(status.Code, 2) << Screen().Dump();
    const std::string log = dir_.Read("HINGES.ERR");
    EXPECT_TRUE(std::regex_search(log, std::regex("ERROR # +" + std::to_string(error) + " ")))
        << "HINGES.ERR: " << log;
    EXPECT_TRUE(Door().Local().Contains(platform::ErrorText(error))) << Door().Local().Dump();
  }

  // Every data file a whole number of records that decode (none at all when it is not there);
  // the bulletins there, old or whole; no temporary file unless `temporaryLeft`.
  void ExpectFilesWhole(bool temporaryLeft = false) {
    for (const auto& [name, size] :
         {std::pair{records::kPlayerFileName, records::kPlayerRecordSize},
          {"MARLO.MSG", messages::kMessageRecordSize},
          {records::kInterBbsFileName, records::kInterBbsRecordSize}}) {
      EXPECT_EQ(dir_.ReadIfThere(name).value_or("").size() % size, 0u)
          << name << " holds a part record";
    }
    for (const std::string& player : {std::string("ANN SMITH"), std::string("JOHN DOE")}) {
      int records = 0;
      for (const records::PlayerRecord& record : ReadPlayers())
        records += platform::TrimRight(record.Name) == player ? 1 : 0;
      EXPECT_LE(records, 1) << player;
    }
    for (const char* name : {"MARLOBUL.TXT", "MARLOBUL.ANS"}) {
      const std::optional<std::string> bytes = dir_.ReadIfThere(name);
      if (bytes != kOldBulletin) {
        EXPECT_EQ(BulletinProblem(bytes, config_[31] != "0"), "") << name;
      }
    }
    bool temporary = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      temporary = temporary || entry.path().filename().string().ends_with(".tmp");
    EXPECT_EQ(temporary, temporaryLeft);
  }

  // A visit without faults after the fault, through the same place: it ends normally and leaves
  // everything whole, both bulletins rewritten.
  void VisitAgain(Flow flow) {
    extraEnv_.clear();
    Start(11);
    Drive(flow == Flow::SaveNote ? Flow::SaveNote : Flow::EndOfVisit);
    ExpectBackAtTheBbs();
    ExpectFilesWhole();
    for (const char* name : {"MARLOBUL.TXT", "MARLOBUL.ANS"}) {
      const std::optional<std::string> bytes = dir_.ReadIfThere(name);
      EXPECT_NE(bytes, kOldBulletin) << name;
      EXPECT_EQ(BulletinProblem(bytes, config_[31] != "0"), "") << name;
    }
  }
};

class FailingCallTest : public FaultTest, public ::testing::WithParamInterface<Fault> {};

// Each kind of write the door makes, failing with a full disk and a failing disk.
INSTANTIATE_TEST_SUITE_P(
    Writes, FailingCallTest,
    ::testing::Values(
        Fault{"PlayerRecordDiskFull", Flow::GameStart, "write", "MARLO.USR", "ENOSPC", 61},
        Fault{"PlayerRecordIoError", Flow::GameStart, "write", "MARLO.USR", "EIO", 57},
        Fault{"PlayerFileOpen", Flow::GameStart, "open", "MARLO.USR", "EIO", 57},
        Fault{"NoteDiskFull", Flow::SaveNote, "write", "MARLO.MSG", "ENOSPC", 61},
        Fault{"NoteIoError", Flow::SaveNote, "write", "MARLO.MSG", "EIO", 57},
        Fault{"InterBbsEntryDiskFull", Flow::GameStart, "write", "MARLO.ISC", "ENOSPC", 61, true},
        Fault{"InterBbsEntryIoError", Flow::GameStart, "write", "MARLO.ISC", "EIO", 57, true},
        Fault{"BulletinDiskFull", Flow::EndOfVisit, "write", ".MARLOBUL.TXT.", "ENOSPC", 61},
        Fault{"BulletinFlushIoError", Flow::EndOfVisit, "fsync", ".MARLOBUL.ANS.", "EIO", 57},
        Fault{"BulletinRenameDiskFull", Flow::EndOfVisit, "rename", "MARLOBUL.TXT", "ENOSPC", 61},
        Fault{"InterBbsBulletinDiskFull", Flow::EndOfVisit, "write", ".MARLOBUL.TXT.", "ENOSPC", 61,
              true},
        Fault{"DropFileDiskFull", Flow::EndOfVisit, "write", ".DOOR.SYS.", "ENOSPC", 61},
        Fault{"DropFileIoError", Flow::EndOfVisit, "fsync", ".DOOR.SYS.", "EIO", 57}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_P(FailingCallTest, EndsWithItsErrorAndLeavesTheFilesWhole) {
  const Fault& fault = GetParam();
  if (fault.InterBbs) SetConfigLine(32, "1");
  WriteRecipient();
  Arm(fault.Call, fault.File, fault.Do);
  Start(7);
  Drive(fault.Where);
  ExpectError(Ended(), fault.Error);
  ExpectFilesWhole();
  if (fault.Where == Flow::EndOfVisit) {
    if (std::string(fault.File).find("DOOR.SYS") != std::string::npos) {
      EXPECT_EQ(dir_.Read("DOOR.SYS"), kDoorSys) << "the drop file as the BBS wrote it";
    }
  }
  if (fault.Where == Flow::SaveNote) {
    const std::string notes = dir_.Read("MARLO.MSG");
    EXPECT_EQ(notes.find("How are you?"), std::string::npos) << "a failed save reported as saved";
  }
  VisitAgain(fault.Where);
}

// The error log itself cannot be written: the visit still ends with status 2 at once, and the
// sysop sees the failure.
TEST_F(FaultTest, AnErrorLogThatCannotBeWrittenStillEndsTheVisit) {
  Arm("write", "HINGES.ERR", "ENOSPC", "0");
  extraEnv_.emplace_back("MARLO_TEST_FAIL", "53,30");
  Start(7);
  const ExitStatus status = Ended();
  EXPECT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 2);
  EXPECT_EQ(dir_.ReadIfThere("HINGES.ERR").value_or(""), "") << "no file, or an empty one";
  EXPECT_TRUE(Door().Local().Contains(platform::ErrorText(53))) << Door().Local().Dump();
}

struct Kill {
  const char* Name;
  Flow Where;
  const char* Call;
  const char* File;
  const char* Do;
  bool InterBbs = false;
};

std::ostream& operator<<(std::ostream& out, const Kill& kill) { return out << kill.Name; }

class KilledTest : public FaultTest, public ::testing::WithParamInterface<Kill> {};

// Killed between the write of a temporary file and its rename, and in the middle of a record.
INSTANTIATE_TEST_SUITE_P(
    Moments, KilledTest,
    ::testing::Values(
        Kill{"BeforeTheBulletinRename", Flow::EndOfVisit, "rename", "MARLOBUL.TXT", "kill"},
        Kill{"BeforeTheDropFileRename", Flow::EndOfVisit, "rename", "DOOR.SYS", "kill"},
        Kill{"InAPlayerRecord", Flow::GameStart, "write", "MARLO.USR", "halfkill"},
        Kill{"InANote", Flow::SaveNote, "write", "MARLO.MSG", "halfkill"},
        Kill{"InAnInterBbsEntry", Flow::GameStart, "write", "MARLO.ISC", "halfkill", true}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_P(KilledTest, TheNextVisitFindsEverythingWhole) {
  const Kill& kill = GetParam();
  if (kill.InterBbs) SetConfigLine(32, "1");
  WriteRecipient();
  Arm(kill.Call, kill.File, kill.Do);
  Start(7);
  Drive(kill.Where);
  const ExitStatus status = Ended();
  ASSERT_EQ(status.Signal, SIGKILL) << Screen().Dump();
  const bool beforeRename = std::string(kill.Call) == "rename";
  if (std::string(kill.File) == "MARLOBUL.TXT") {
    EXPECT_EQ(dir_.Read("MARLOBUL.TXT"), kOldBulletin) << "the old bulletin until the rename";
  }
  EXPECT_EQ(dir_.Read("DOOR.SYS"), kDoorSys) << "the drop file as the BBS wrote it";
  if (beforeRename) ExpectFilesWhole(/*temporaryLeft=*/true);
  VisitAgain(kill.Where);
  // The record cut short is taken by the next one.
  if (kill.Where == Flow::SaveNote) {
    EXPECT_EQ(dir_.Read("MARLO.MSG").size(), messages::kMessageRecordSize);
  }
}

// A data folder the door may not write in: every open for writing is refused. The visit ends
// with "Permission denied" (70), and nothing is left behind.
TEST_F(FaultTest, AReadOnlyFolderEndsWithPermissionDenied) {
  Arm("open", "", "EACCES", "0");
  Start(7);
  Drive(Flow::GameStart);
  const ExitStatus status = Ended();
  EXPECT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 2) << Screen().Dump();
  EXPECT_TRUE(Door().Local().Contains(platform::ErrorText(70))) << Door().Local().Dump();
  EXPECT_FALSE(FileExists(records::kPlayerFileName));
  EXPECT_FALSE(FileExists("HINGES.ERR"));
}

// The processor time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k)
    if (k == 14 || k == 15) ticks += std::stol(field);
  return ticks;
}

// Another node keeps the player file locked for longer than a door waits: the game start waits
// its 10 seconds asleep, then ends with error 70.
TEST_F(FaultTest, ALockKeptTooLongEndsWithError70AfterTheWait) {
  WriteRecipient();
  const int fd = open((dir_ / records::kPlayerFileName).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);
  Start(7);
  ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Settle();
  Door().TypeCaller("n");
  const Clock::time_point start = Clock::now();
  Door().WaitUntil([] { return false; }, 2s);
  const long ticksBefore = CpuTicks(Door().Pid());
  Door().WaitUntil([] { return false; }, 5s);
  const long ticksWaiting = CpuTicks(Door().Pid()) - ticksBefore;
  EXPECT_LT(ticksWaiting, 25) << "the wait for the lock spins";
  const ExitStatus status = Door().WaitForExit(20s);
  const auto waited = Clock::now() - start;
  close(fd);
  EXPECT_GE(waited, 9s);
  EXPECT_LT(waited, 15s);
  ExpectError(status, 70);
  ExpectFilesWhole();
}

}  // namespace
}  // namespace marlo::e2e
