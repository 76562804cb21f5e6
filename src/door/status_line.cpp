#include "door/status_line.h"

#include <cstdio>
#include <string_view>

#include "bbs/drop_time.h"
#include "door/framework_state.h"
#include "door/time_of_day.h"

namespace marlo::door {
namespace {

constexpr std::uint8_t kBarAttr = 0x70;   // black on light grey
constexpr std::uint8_t kNodeAttr = 0x4E;  // yellow on red
constexpr std::uint8_t kFlagAttr = 0xF0;  // blinking black on light grey
constexpr int kCols = platform::kScreenCols;

// Writes text at (row, col) of the two rows, cut at the right edge; returns the column after it.
int Put(StatusRows& rows, int row, int col, std::string_view text, std::uint8_t attr) {
  if (col < 1) col = 1;
  for (char ch : text) {
    if (col > kCols) break;
    rows[(row - kStatusFirstRow) * kCols + (col - 1)] =
        platform::Cell{static_cast<std::uint8_t>(ch), attr};
    ++col;
  }
  return col;
}

StatusRows BlankRows() {
  StatusRows rows;
  rows.fill(platform::Cell{' ', kBarAttr});
  return rows;
}

// The node number, and a blank after a one-digit one, in yellow on red at row 24, column 1.
int PutNode(StatusRows& rows, const bbs::CallerState& c) {
  std::string node = std::to_string(c.NodeNumber);
  if (c.NodeNumber < 10) node += ' ';
  return Put(rows, 24, 1, node, kNodeAttr);
}

// Minutes right-aligned to end in column 73: three places, or four from 1000 up.
void PutMinutes(StatusRows& rows, int row, int minutes) {
  char text[16];
  if (minutes > 999) {
    std::snprintf(text, sizeof text, "%4d", minutes);
    Put(rows, row, 70, text, kBarAttr);
  } else {
    std::snprintf(text, sizeof text, "%3d", minutes);
    Put(rows, row, 71, text, kBarAttr);
  }
}

}  // namespace

bool IsPcboardDropFile(const bbs::CallerState& c) {
  return c.DropFileType == 1 || c.DropFileType == 2;
}

std::string TimesOnText(int timesOn) {
  if (timesOn < 10) return " " + std::to_string(timesOn) + " ";
  std::string digits = std::to_string(timesOn);
  if (timesOn >= 1000) digits.insert(digits.size() - 3, ",");
  return digits;
}

StatusRows StatusLineRows(const bbs::CallerState& c, const platform::ClockTime& now) {
  StatusRows rows = BlankRows();
  int col = PutNode(rows, c);
  std::string call = "(" + c.ConnectBaud;
  if (bbs::CallerOnLine(c) && c.ErrorCorrected != 0) call += "E";
  call += ") " + c.UserName;
  int afterName = col + static_cast<int>(call.size());
  Put(rows, 24, col, call, kBarAttr);

  std::string title = c.DoorName + c.DoorVersion;
  int span = 79 - static_cast<int>(title.size());
  int titleCol = span >= 0 ? span / 2 : (span - 1) / 2;
  if (afterName > titleCol) titleCol = afterName + 2;
  Put(rows, 24, titleCol, title, kBarAttr);

  PutMinutes(rows, 24, c.MinutesUsed);
  if (IsPcboardDropFile(c)) Put(rows, 24, 74, c.SysopFlag, kFlagAttr);
  Put(rows, 24, 75, c.LogonTimeText, kBarAttr);

  Put(rows, 25, 1, c.AnsiTerminal == -1 ? "G" : "A", kBarAttr);
  Put(rows, 25, 3, "(" + c.LastCallDate + ")  ", kBarAttr);
  // The number in "Sec(...)" is a value the door never sets.
  Put(rows, 25, 15, "Sec(0)=" + std::to_string(c.SecurityLevel), kBarAttr);
  Put(rows, 25, 27,
      "Times On=" + TimesOnText(c.TimesOn) + "  Up:Dn=" + std::to_string(c.TotalUploads) + ":" +
          std::to_string(c.TotalDownloads),
      kBarAttr);
  Put(rows, 25, 60, "HOME=Help", kBarAttr);
  PutMinutes(rows, 25, c.MinutesLeft);
  Put(rows, 25, 75, bbs::ClockHhMm(now), kBarAttr);
  return rows;
}

StatusRows KeyHelpRows(const bbs::CallerState& c, bool sysopKeysOn) {
  StatusRows rows = BlankRows();
  int col = PutNode(rows, c);
  if (!sysopKeysOn) {
    Put(rows, 24, col, " Sysop keys off: MARLO_SYSOP_KEYS=1 where this terminal is the sysop's",
        kBarAttr);
    Put(rows, 25, 1, "  F9=Display", kBarAttr);
    return rows;
  }
  // Code page 437 arrows: 24 up, 25 down, 26 right, 27 left.
  const std::string up(1, '\x18'), down(1, '\x19'), right(1, '\x1A'), left(1, '\x1B');
  std::string help = IsPcboardDropFile(c)
                         ? "ALT-N = NEXT   ALT-X = DOS    " + up + " = Time+   " + down +
                               " = Time-   " + right + " = Level+   " + left + " = Level-"
                         : " " + up + " = Add Time     " + down + " = Subtract Time     " + right +
                               " = Add Level     " + left + " = Subtract Level ";
  Put(rows, 24, col, help, kBarAttr);
  Put(rows, 25, 1,
      "  F3=Print[ ]  F4=Page[ ]  F5=Shell  F7=Alarm[ ]  F8=Dump  F9=Display  F10=Chat", kBarAttr);
  auto yesNo = [](std::int16_t flag) { return flag == -1 ? "Y" : "N"; };
  Put(rows, 25, 12, yesNo(c.PrinterOn), kBarAttr);
  Put(rows, 25, 24, yesNo(c.PageBell), kBarAttr);
  Put(rows, 25, 47, yesNo(c.CallerAlarm), kBarAttr);
  return rows;
}

std::string StatusRowText(const StatusRows& rows, int row) {
  std::string text;
  for (int col = 1; col <= kCols; ++col)
    text += static_cast<char>(rows[(row - kStatusFirstRow) * kCols + (col - 1)].Char);
  return text;
}

void ShowStatusRows(const StatusRows& rows) {
  platform::ConsoleSetWindow(1, platform::kScreenRows);
  platform::ConsoleShowCursor(false);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    platform::ConsolePutCell(kStatusFirstRow + i / kCols, 1 + i % kCols, rows[i]);
  platform::ConsoleSetWindow(1, kStatusFirstRow - 1);
  platform::ConsoleSetColour(15, 0);
  const bbs::CallerState& c = bbs::Caller();
  platform::ConsoleGotoXY(c.CursorRow, c.CursorCol);
  platform::ConsoleShowCursor(true);
}

void StatusLine() {
  bbs::UpdateCallerTime();
  const bbs::CallerState& c = bbs::Caller();
  if (!bbs::LocalShown(c)) return;
  Framework().KeyHelpShown = 0;
  ShowStatusRows(StatusLineRows(c, platform::ClockNow()));
}

void KeyHelpLine() {
  FrameworkState& f = Framework();
  const bbs::CallerState& c = bbs::Caller();
  if (f.KeyHelpShown == 0) {
    f.KeyHelpShown = 1;
    if (bbs::LocalShown(c)) ShowStatusRows(KeyHelpRows(c, f.SysopKeysOn));
  } else {
    f.KeyHelpShown = 0;
    if (bbs::LocalShown(c)) StatusLine();
  }
}

}  // namespace marlo::door
