#include <gtest/gtest.h>

#include <vector>

#include "bbs/pcboard_caller_log.h"
#include "bbs/pcboard_dat.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

std::string PcboardDat(std::size_t lines, const std::string& line90 = "-1") {
  std::string content;
  for (std::size_t n = 1; n <= lines; ++n) {
    if (n == 29)
      content += "C:\\PCB\\MAIN\\USERS ";
    else if (n == 30)
      content += "C:\\PCB\\MAIN\\CALLER";
    else if (n == 90)
      content += line90;
    else
      content += "line " + std::to_string(n);
    content += "\r\n";
  }
  return content;
}

TEST(PcboardDat, TakesUserFileCallerLogAndLocking) {
  CallerState c;
  ParsePcboardDat(PcboardDat(119), c);
  EXPECT_EQ(c.PcbUsersPath, "C:\\PCB\\MAIN\\USERS ");  // untrimmed
  EXPECT_EQ(c.CallerLogBase, "C:\\PCB\\MAIN\\CALLER");
  EXPECT_EQ(c.RecordLocking, 1);
  for (const char* off : {"0", " -1", "-1 ", "Y"}) {
    CallerState d;
    d.RecordLocking = 1;
    ParsePcboardDat(PcboardDat(125, off), d);
    EXPECT_EQ(d.RecordLocking, 0) << off;
  }
}

TEST(PcboardDat, FewerThan119LinesIsInputPastEnd) {
  for (std::size_t lines : {0u, 30u, 118u}) {
    CallerState c;
    try {
      ParsePcboardDat(PcboardDat(lines), c, 50);
      ADD_FAILURE() << lines;
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kInputPastEnd) << lines;
      EXPECT_EQ(error.Location(), 50);
    }
  }
  std::string noFinalEnd = PcboardDat(119);
  noFinalEnd.resize(noFinalEnd.size() - 2);
  CallerState c;
  EXPECT_NO_THROW(ParsePcboardDat(noFinalEnd, c));
}

TEST(CallerLog, PathAndPlacement) {
  EXPECT_EQ(CallerLogPath("C:\\PCB\\CALLER", 2), "C:\\PCB\\CALLER2");
  EXPECT_EQ(CallerLogPath("C:\\PCB\\CALLER", 12), "C:\\PCB\\CALLER12");
  EXPECT_EQ(CallerLogPath("C:\\PCB\\CALLER", 0), "C:\\PCB\\CALLER");
  EXPECT_EQ(CallerLogPath("C:\\PCB\\CALLER", -1), "C:\\PCB\\CALLER");
  struct Case {
    std::int64_t Length;
    std::int64_t Offset;
  } const cases[] = {{0, 0}, {64, 64}, {640, 640}, {650, 640}, {703, 640}, {704, 704}};
  for (const Case& test : cases) {
    EXPECT_EQ(CallerLogAppendOffset(test.Length), test.Offset) << test.Length;
  }
  // A 640-byte log gets its four new lines as records 11 to 14.
  EXPECT_EQ(CallerLogAppendOffset(640) / 64 + 1, 11);
}

TEST(CallerLog, EntryOfFourRecords) {
  CallerState c;
  c.DoorName = "MARLO POKER";
  c.MinutesUsed = 23;
  c.NodeNumber = 2;
  c.UserName = " JANE PLAYER ";
  const std::string entry =
      FormatCallerLogEntry(c, platform::ClockTime{2026, 3, 14, 18, 40, 15, 0});
  ASSERT_EQ(entry.size(), 4 * kCallerLogRecordSize);
  auto record = [&](std::size_t i) { return entry.substr(i * 64, 64); };
  auto padded = [](std::string text) {
    text.resize(62, ' ');
    return text + "\r\n";
  };
  EXPECT_EQ(record(0), padded("      Logged off from (MARLO POKER)"));
  EXPECT_EQ(record(1), padded("      Minutes Used: 23"));
  EXPECT_EQ(record(2), padded("03-14-26 (18:40) (2) JANE PLAYER Off Normally"));
  EXPECT_EQ(record(3), std::string(62, '*') + "\r\n");

  c.DoorName = std::string(100, 'D');  // a long line is cut to the record
  EXPECT_EQ(FormatCallerLogEntry(c, platform::ClockTime{}).substr(0, 64),
            "      Logged off from (" + std::string(39, 'D') + "\r\n");
}

}  // namespace
}  // namespace marlo::bbs
