#include "session/door_exit.h"

#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "bbs/drop_choice.h"
#include "bbs/drop_text.h"
#include "door/delay.h"
#include "door/error_log.h"
#include "door/output.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "platform/text_number.h"
#include "session/door_start.h"
#include "session/drop_file_io.h"
#include "session/start_messages.h"

namespace marlo::session {
namespace {

struct PendingError {
  int Number = 0;
  int Location = 0;
};

PendingError& Pending() {
  static PendingError pending;
  return pending;
}

// A goodbye line, centred on 80 columns. plain is the text as the caller sees it, cut to 78 for
// the width only; shown is the same text with its colour codes.
void GoodbyeLine(const std::string& plain, const std::string& shown, int fg) {
  const bbs::CallerState& c = bbs::Caller();
  if (c.AnsiTerminal == -1) {
    door::PutText(shown, fg, {.NewLine = true, .Centre = true, .Codes = true});
    return;
  }
  std::size_t width = plain.size() > 78 ? 78 : plain.size();
  int lead = static_cast<int>(platform::RoundHalfEven((80.0 - static_cast<double>(width)) / 2.0));
  door::PutText(std::string(static_cast<std::size_t>(lead), ' ') + shown, fg,
                {.NewLine = true, .Codes = true});
}

void SayGoodbye() {
  bbs::CallerState& c = bbs::Caller();
  door::NewLines(1);
  GoodbyeLine("Thank you for using " + c.DoorName, "Thank you for using ^" + c.DoorName + "^", 14);
  door::NewLines(1);
  std::string bbsName(platform::Trim(c.BbsName));
  GoodbyeLine("Please wait while " + bbsName + " RELOADS.",
              "Please wait while |" + bbsName + "| reloads.", 11);
  door::PutText(" ", 15, {.NewLine = true});
}

void EndTheCall(int& exitCode) {
  bbs::CallerState& c = bbs::Caller();
  exitCode = c.DropFileType == bbs::kCallinfoBbs || c.DropFileType == bbs::kUserinfoDat
                 ? platform::kExitHungUpWildcat
                 : platform::kExitHungUp;
  door::NewLines(1);
  door::PutText("Minutes Used:" + bbs::FormatNumberWithBlank(c.MinutesUsed), 11, {.NewLine = true});
  door::NewLines(1);
  door::PutText("Thanks for calling, " + c.FirstName + "!", 10, {.NewLine = true});
  if (!bbs::CallerOnLine(c)) return;
  bbs::ComEnableCarrierEvent(false);
  if (!bbs::ComHasModemLines()) return;  // a socket or pseudo-terminal hangs up by closing
  door::DelaySeconds(2);
  bbs::ComSetDtr(0);
  door::DelaySeconds(2);
  bbs::ComSetDtr(1);
  door::DelaySeconds(2);
  bbs::ComSendString("ATH1" + c.CrLf);
  door::DelaySeconds(2);
}

void LogPendingError() {
  const PendingError& pending = Pending();
  if (pending.Number == 0) return;
  platform::AppendLine(
      door::kErrorLogName,
      door::FormatExitErrorLogLine(pending.Number, pending.Location, platform::ClockNow()));
}

}  // namespace

void NotePendingError(int errorNumber, int location) { Pending() = {errorNumber, location}; }

void DoorExit(std::string_view modeText) {
  bbs::CallerState& c = bbs::Caller();
  std::string mode = platform::UpperCase(modeText);
  int exitCode = platform::kExitVisitEnded;

  if (LocalCommandLine()) {
    platform::ConsoleNewLine();
    platform::ConsoleWrite("Returning you to DOS");
    platform::ConsoleNewLine();
  } else {
    if (mode == "Y") SayGoodbye();
    if (mode == "G") c.HangUp = 1;
    if (!WriteDropFile(c)) {
      ShowBannerMessage("Error writing System File!!");
      door::DelaySeconds(4);
    }
    if (c.HangUp == 1) EndTheCall(exitCode);
  }
  LogPendingError();
  if (bbs::CallerOnLine(c) && bbs::ComIsOpen()) bbs::ComClose();
  throw platform::ProgramExit{exitCode};
}

void DoorExitHandler(std::string_view mode) { DoorExit(mode); }

}  // namespace marlo::session
