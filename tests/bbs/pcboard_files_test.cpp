#include "bbs/pcboard_files.h"

#include <gtest/gtest.h>

#include "bbs/drop_choice.h"
#include "bbs/drop_files.h"
#include "bbs/pcboard_fixtures.h"
#include "platform/error.h"
#include "support/temp_dir.h"

namespace marlo::bbs {
namespace {

using droptest::PatternRecord;
using droptest::PutAt;
using droptest::PutWordAt;
using droptest::RecordString;
using droptest::SamplePcboardSys;
using droptest::SampleUserRecord;
using droptest::SampleUsersSys;
using marlo::test::TempDir;

constexpr platform::ClockTime kNow{2026, 3, 14, 18, 40, 15, 0};

// A PCBoard node folder: PCBOARD.SYS for user record 2, PCBOARD.DAT pointing at the user file
// and the caller log in the same folder, a user file of three records.
class PcboardFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sys = SamplePcboardSys();
    PutWordAt(sys, 23, 2);
    PutAt(sys, 8, " ");
    sys[111] = 2;
    dir_.Write("PCBOARD.SYS", RecordString(sys));
    WriteDat(119);
    dir_.Write("USERS", RecordString(PatternRecord<400>()) + RecordString(SampleUserRecord()) +
                            RecordString(PatternRecord<400>()));
  }

  void WriteDat(int lines) const {
    std::string dat;
    for (int n = 1; n <= lines; ++n) {
      dat += n == 29 ? dir_ / "USERS" : n == 30 ? dir_ / "CALLER" : n == 90 ? "-1" : "x";
      dat += "\r\n";
    }
    dir_.Write("PCBOARD.DAT", dat);
  }

  CallerState ReadSys() const {
    CallerState caller;
    caller.DropFilePath = dir_ / "PCBOARD.SYS";
    EXPECT_EQ(ReadPcboardSys(caller, ""), PcboardCall::kCaller);
    return caller;
  }

  std::string UserRecord(int number) const {
    return dir_.Read("USERS").substr((number - 1) * 400, 400);
  }

  TempDir dir_;
};

TEST_F(PcboardFiles, ReadsTheDropFileTheSystemFileAndTheUserRecord) {
  const CallerState c = ReadSys();
  EXPECT_EQ(c.DropFileType, kPcboardSys);
  EXPECT_EQ(c.FirstName, "JANE");  // PCBOARD.SYS
  EXPECT_EQ(c.UserRecord, 2);
  EXPECT_EQ(c.PcbUsersPath, dir_ / "USERS");  // PCBOARD.DAT
  EXPECT_EQ(c.CallerLogBase, dir_ / "CALLER");
  EXPECT_EQ(c.RecordLocking, 1);
  EXPECT_EQ(c.City, "Springfield, OR");  // the user record
  EXPECT_EQ(c.LastCallDate, "12-24-95");
  EXPECT_EQ(c.ElapsedTimeOn, 25);
}

TEST_F(PcboardFiles, MissingAndBrokenFiles) {
  auto errorOf = [&] {
    try {
      ReadSys();
    } catch (const platform::DoorError& error) {
      return error.Number();
    }
    return 0;
  };
  auto sys = SamplePcboardSys();
  PutWordAt(sys, 23, 0);
  dir_.Write("PCBOARD.SYS", RecordString(sys));
  EXPECT_EQ(errorOf(), platform::kBadRecordNumber);
  PutWordAt(sys, 23, 4);  // past the end of the user file
  dir_.Write("PCBOARD.SYS", RecordString(sys));
  EXPECT_EQ(errorOf(), platform::kInputPastEnd);
  PutWordAt(sys, 23, 2);
  dir_.Write("PCBOARD.SYS", RecordString(sys));
  WriteDat(118);
  EXPECT_EQ(errorOf(), platform::kInputPastEnd);
  std::filesystem::remove(dir_ / "PCBOARD.DAT");
  EXPECT_EQ(errorOf(), platform::kFileNotFound);
  std::filesystem::remove(dir_ / "PCBOARD.SYS");
  try {
    ReadSys();
    FAIL() << "read a missing PCBOARD.SYS";
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kFileNotFound);
    EXPECT_EQ(error.Location(), 50);
    EXPECT_EQ(error.Detail(), dir_ / "PCBOARD.SYS: No such file or directory");
  }
}

TEST_F(PcboardFiles, PcbdatNamesTheSystemFile) {
  WriteDat(119);
  std::filesystem::rename(dir_ / "PCBOARD.DAT", dir_ / "ELSEWHERE.DAT");
  CallerState caller;
  caller.DropFilePath = dir_ / "PCBOARD.SYS";
  EXPECT_EQ(ReadPcboardSys(caller, dir_ / "ELSEWHERE.DAT"), PcboardCall::kCaller);
  EXPECT_EQ(caller.PcbUsersPath, dir_ / "USERS");
}

TEST_F(PcboardFiles, WriteBackDuringTheCall) {
  CallerState c = ReadSys();
  c.MinutesLeft = 17;
  c.City = "Eugene, OR";
  const std::string usersBefore = dir_.Read("USERS");
  WriteDropFile(c, kNow);
  const std::string sys = dir_.Read("PCBOARD.SYS");
  ASSERT_EQ(sys.size(), 128u);
  EXPECT_EQ(static_cast<unsigned char>(sys[109]), 17);
  EXPECT_EQ(sys.substr(13, 5), "38400");  // not a field the door writes
  EXPECT_EQ(UserRecord(2).substr(25, 24), "Eugene, OR              ");
  EXPECT_EQ(dir_.Read("USERS").substr(0, 400), usersBefore.substr(0, 400));
  EXPECT_EQ(dir_.Read("USERS").substr(800), usersBefore.substr(800));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "CALLER2"));
}

TEST_F(PcboardFiles, HangUpLogsTheCallerOff) {
  dir_.Write("CALLER2", std::string(650, 'L'));  // ten records and a torn one
  CallerState c = ReadSys();
  c.HangUp = 1;
  c.DoorName = "MARLO POKER";
  c.MinutesUsed = 23;
  WriteDropFile(c, kNow);
  EXPECT_EQ(dir_.Read("PCBOARD.SYS"), "-1 0-1 0 " + std::string(119, ' '));
  const std::string log = dir_.Read("CALLER2");
  ASSERT_EQ(log.size(), 640u + 256u);
  EXPECT_EQ(log.substr(0, 640), std::string(640, 'L'));
  EXPECT_EQ(log.substr(640, 64),
            "      Logged off from (MARLO POKER)" + std::string(27, ' ') + "\r\n");
  EXPECT_EQ(log.substr(832, 64), std::string(62, '*') + "\r\n");
}

class UsersSysFiles : public PcboardFiles {
 protected:
  void SetUp() override {
    PcboardFiles::SetUp();
    dir_.Write("USERS.SYS", RecordString(SampleUsersSys(1500)) + "more records");
  }
  CallerState ReadUsers() const {
    CallerState caller;
    caller.DropFilePath = dir_ / "USERS.SYS";
    EXPECT_EQ(ReadUsersSys(caller, ""), PcboardCall::kCaller);
    return caller;
  }
};

TEST_F(UsersSysFiles, ReadsThePcboardSysBesideItAndUsersSys) {
  EXPECT_TRUE(PcboardSysBesideUsersSysIsComplete(dir_ / "USERS.SYS"));
  const CallerState c = ReadUsers();
  EXPECT_EQ(c.DropFileType, kUsersSys);
  EXPECT_EQ(c.UserName, "JANE PLAYER");   // from USERS.SYS, not PCBOARD.SYS
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);    // from PCBOARD.SYS
  EXPECT_EQ(c.LastCallDate, "12-24-95");  // from the user record
  EXPECT_EQ(c.UserAlias, "JANIE");
  EXPECT_EQ(c.UsersSysVersion, 1500);
}

TEST_F(UsersSysFiles, ShortOrMissingPcboardSys) {
  dir_.Write("PCBOARD.SYS", std::string(127, ' '));
  EXPECT_FALSE(PcboardSysBesideUsersSysIsComplete(dir_ / "USERS.SYS"));
  dir_.Write("PCBOARD.SYS", "");
  EXPECT_FALSE(PcboardSysBesideUsersSysIsComplete(dir_ / "USERS.SYS"));
  std::filesystem::remove(dir_ / "PCBOARD.SYS");
  try {
    PcboardSysBesideUsersSysIsComplete(dir_ / "USERS.SYS");
    FAIL() << "no error";
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kFileNotFound);
  }
}

TEST_F(UsersSysFiles, WriteBackAndCallerLogOnlyForARemoteCall) {
  for (int localMode : {1, 0}) {
    SetUp();  // the log-off form of the first round left no caller in PCBOARD.SYS
    CallerState c = ReadUsers();
    c.HangUp = 1;
    c.LocalMode = static_cast<std::int16_t>(localMode);
    c.MinutesUsed = 20;
    WriteDropFile(c, kNow);
    EXPECT_EQ(std::filesystem::exists(dir_ / "CALLER2"), localMode == 0);
    const std::string users = dir_.Read("USERS.SYS");
    ASSERT_EQ(users.size(), 285u + 12u);
    EXPECT_EQ(users.substr(285), "more records");
    EXPECT_EQ(static_cast<unsigned char>(users[220]), 25 + 20);
  }
}

}  // namespace
}  // namespace marlo::bbs
