#include "door/show_file.h"

#include <cctype>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/delay.h"
#include "door/output.h"
#include "door/prompts.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::door {
namespace {

constexpr int kLinesPerPage = 21;

std::int16_t ClampRow(std::size_t row) {
  return static_cast<std::int16_t>(row < 1                     ? 1
                                   : row > platform::kTextRows ? platform::kTextRows
                                                               : row);
}

// A positioned screen goes out whole: to the caller in one send ending in a zero byte, with no
// line ends of the door's own. The output row is the file's line count as it is, also past row
// 23: the prompt after the screen then goes to row 23 without a line end of its own, so a
// full-screen picture of 24 lines or more is not scrolled up under it.
void SendScreen(const std::vector<std::string>& lines) {
  bbs::CallerState& c = bbs::Caller();
  std::string joined;
  for (const std::string& line : lines) joined += line;
  if (bbs::LocalShown(c)) {
    platform::ConsoleWrite(joined);
    platform::ConsoleNewLine();
  }
  if (bbs::CallerOnLine(c)) {
    joined += '\0';
    bbs::ComSendString(joined);
  }
  c.CursorRow = platform::SaturatedInt16(static_cast<std::int64_t>(lines.size()));
}

void SendPages(const std::vector<std::string>& lines) {
  bbs::CallerState& c = bbs::Caller();
  int shown = 0;
  for (const std::string& line : lines) {
    if (bbs::LocalShown(c)) {
      platform::ConsoleSetColour(15, 0);
      platform::ConsoleWrite(line);
      platform::ConsoleNewLine();
    }
    if (bbs::CallerOnLine(c)) bbs::ComSendString(line + '\0' + c.CrLf);
    c.CursorRow = ClampRow(static_cast<std::size_t>(c.CursorRow) + 1);
    c.CursorCol = 1;
    if (++shown == kLinesPerPage) {
      PressEnterOrExit();
      if (c.LastInput == "E" || c.LastInput == "e") return;
      shown = 0;
      ClearScreen(0);
    }
  }
}

}  // namespace

bool MovesCursor(std::string_view line) {
  for (std::size_t i = line.find('\x1B'); i != std::string_view::npos && i + 2 < line.size();
       i = line.find('\x1B', i + 1)) {
    // The lines are compared upper-cased, which also catches the save-cursor ESC[s.
    char command = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i + 2])));
    if (line[i + 1] == '[' &&
        (command == 'A' || command == 'B' || command == 'C' || command == 'D' || command == 'S'))
      return true;
  }
  return false;
}

void ShowFile(std::string_view name) {
  const std::string_view path = platform::Trim(name);
  if (!platform::FileExists(path)) {
    NewLines(1);
    PutText("File not found!", 12, {.Beep = true, .NewLine = true, .Centre = true});
    DelaySeconds(2);
    return;
  }
  ClearScreen(0);
  const std::vector<std::string> lines = platform::ReadTextLines(path);
  bool positioned = false;
  for (const std::string& line : lines) {
    if (MovesCursor(line)) {
      positioned = true;
      break;
    }
  }
  if (positioned) {
    SendScreen(lines);
  } else {
    SendPages(lines);
  }
  PressEnter();
}

}  // namespace marlo::door
