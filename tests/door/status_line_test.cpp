#include "door/status_line.h"

#include <gtest/gtest.h>

#include <string>

namespace marlo::door {
namespace {

// An 80-column row of blanks with texts placed at their columns.
std::string Row(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(80, ' ');
  for (const auto& [col, text] : texts) row.replace(col - 1, text.size(), text);
  return row;
}

bbs::CallerState RemoteCaller() {
  bbs::CallerState c;
  c.NodeNumber = 7;
  c.ConnectBaud = "14400";
  c.LocalMode = 0;
  c.ErrorCorrected = 1;
  c.UserName = "JOHN DOE";
  c.DoorName = "MARLO POKER";
  c.DoorVersion = " v1.0";
  c.MinutesUsed = 12;
  c.DropFileType = 3;
  c.SysopFlag = "X";
  c.LogonTimeText = "10:15";
  c.AnsiTerminal = -1;
  c.LastCallDate = "01-02-24";
  c.SecurityLevel = 100;
  c.TimesOn = 1234;
  c.TotalUploads = 3;
  c.TotalDownloads = 45;
  c.MinutesLeft = 40;
  return c;
}

const platform::ClockTime kNow{2024, 1, 5, 10, 27, 0, 0};

TEST(StatusRowsTest, StatusLineLayout) {
  StatusRows rows = StatusLineRows(RemoteCaller(), kNow);
  // The title "MARLO POKER v1.0" (16) is centred at (79 - 16) / 2 = 31.
  EXPECT_EQ(
      StatusRowText(rows, 24),
      Row({{1, "7 (14400E) JOHN DOE"}, {31, "MARLO POKER v1.0"}, {71, " 12"}, {75, "10:15"}}));
  EXPECT_EQ(StatusRowText(rows, 25), Row({{1, "G"},
                                          {3, "(01-02-24)  "},
                                          {15, "Sec(0)=100"},
                                          {27, "Times On=1,234  Up:Dn=3:45"},
                                          {60, "HOME=Help"},
                                          {71, " 40"},
                                          {75, "10:27"}}));
  // The node number and its blank in yellow on red, the rest black on light grey; the sysop
  // flag is shown only for PCBoard drop files.
  EXPECT_EQ(rows[0].Attr, 0x4E);
  EXPECT_EQ(rows[1].Attr, 0x4E);
  EXPECT_EQ(rows[2].Attr, 0x70);
  EXPECT_EQ(rows[73].Char, ' ');
  EXPECT_EQ(rows[80 + 79].Attr, 0x70);
}

TEST(StatusRowsTest, StatusLineVariants) {
  struct Case {
    const char* Name;
    void (*Change)(bbs::CallerState&);
    int Row;
    std::string Expected;
  } cases[] = {
      {"two-digit node has no blank", [](bbs::CallerState& c) { c.NodeNumber = 12; }, 24,
       Row({{1, "12(14400E) JOHN DOE"}, {31, "MARLO POKER v1.0"}, {71, " 12"}, {75, "10:15"}})},
      {"local visit shows no E",
       [](bbs::CallerState& c) {
         c.LocalMode = 1;
         c.ConnectBaud = "LOCAL";
       },
       24, Row({{1, "7 (LOCAL) JOHN DOE"}, {31, "MARLO POKER v1.0"}, {71, " 12"}, {75, "10:15"}})},
      {"a long name pushes the title two columns on",
       [](bbs::CallerState& c) { c.UserName = "BARTHOLOMEW ALEXANDER MONTGOMERY"; }, 24,
       Row({{1, "7 (14400E) BARTHOLOMEW ALEXANDER MONTGOMERY"},
            {46, "MARLO POKER v1.0"},
            {71, " 12"},
            {75, "10:15"}})},
      {"minutes above 999 take four places",
       [](bbs::CallerState& c) {
         c.MinutesUsed = 1000;
         c.MinutesLeft = 1440;
       },
       25,
       Row({{1, "G"},
            {3, "(01-02-24)  "},
            {15, "Sec(0)=100"},
            {27, "Times On=1,234  Up:Dn=3:45"},
            {60, "HOME=Help"},
            {70, "1440"},
            {75, "10:27"}})},
      {"plain terminal shows A",
       [](bbs::CallerState& c) {
         c.AnsiTerminal = 0;
         c.TimesOn = 5;
       },
       25,
       Row({{1, "A"},
            {3, "(01-02-24)  "},
            {15, "Sec(0)=100"},
            {27, "Times On= 5   Up:Dn=3:45"},
            {60, "HOME=Help"},
            {71, " 40"},
            {75, "10:27"}})},
  };
  for (const Case& c : cases) {
    bbs::CallerState caller = RemoteCaller();
    c.Change(caller);
    EXPECT_EQ(StatusRowText(StatusLineRows(caller, kNow), c.Row), c.Expected) << c.Name;
  }
}

TEST(StatusRowsTest, PcboardSysopFlagBlinks) {
  bbs::CallerState c = RemoteCaller();
  c.DropFileType = 1;
  StatusRows rows = StatusLineRows(c, kNow);
  EXPECT_EQ(rows[73].Char, 'X');
  EXPECT_EQ(rows[73].Attr, 0xF0);
  EXPECT_EQ(rows[74].Attr, 0x70);
}

TEST(StatusRowsTest, TimesOnGroupsDigits) {
  struct Case {
    int TimesOn;
    const char* Text;
  } cases[] = {{0, " 0 "},      {5, " 5 "},      {10, "10"},        {999, "999"},
               {1000, "1,000"}, {1234, "1,234"}, {12345, "12,345"}, {32767, "32,767"}};
  for (const Case& c : cases) EXPECT_EQ(TimesOnText(c.TimesOn), c.Text) << c.TimesOn;
}

TEST(StatusRowsTest, KeyHelpLayouts) {
  bbs::CallerState c = RemoteCaller();
  c.PageBell = -1;
  StatusRows rows = KeyHelpRows(c, true);
  EXPECT_EQ(StatusRowText(rows, 24),
            Row({{1,
                  "7  \x18 = Add Time     \x19 = Subtract Time     \x1A = Add Level     "
                  "\x1B = Subtract Level "}}));
  EXPECT_EQ(StatusRowText(rows, 25),
            Row({{1,
                  "  F3=Print[N]  F4=Page[Y]  F5=Shell  F7=Alarm[N]  F8=Dump  F9=Display  "
                  "F10=Chat"}}));

  c.DropFileType = 2;
  c.NodeNumber = 12;
  c.PrinterOn = -1;
  c.CallerAlarm = -1;
  rows = KeyHelpRows(c, true);
  EXPECT_EQ(StatusRowText(rows, 24),
            Row({{1,
                  "12ALT-N = NEXT   ALT-X = DOS    \x18 = Time+   \x19 = Time-   \x1A = "
                  "Level+   \x1B = Level-"}}));
  EXPECT_EQ(StatusRowText(rows, 25),
            Row({{1,
                  "  F3=Print[Y]  F4=Page[Y]  F5=Shell  F7=Alarm[Y]  F8=Dump  F9=Display  "
                  "F10=Chat"}}));
  EXPECT_EQ(rows[0].Attr, 0x4E);
  EXPECT_EQ(rows[2].Attr, 0x70);

  // Without the sysop's setting only the keys that still work are listed.
  for (const int type : {2, 3}) {
    c.DropFileType = static_cast<std::int16_t>(type);
    rows = KeyHelpRows(c, false);
    EXPECT_EQ(
        StatusRowText(rows, 24),
        Row({{1, "12 Sysop keys off: MARLO_SYSOP_KEYS=1 where this terminal is the sysop's"}}));
    EXPECT_EQ(StatusRowText(rows, 25), Row({{1, "  F9=Display"}}));
  }
}

}  // namespace
}  // namespace marlo::door
