#include "session/door_start.h"

#include <cstdlib>

#include "bbs/caller_line_choice.h"
#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "bbs/drop_time.h"
#include "door/big_text.h"
#include "door/caller_line.h"
#include "door/delay.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "door/status_line.h"
#include "door/sysop_keys.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/signals.h"
#include "platform/text_field.h"
#include "platform/text_number.h"
#include "session/command_line.h"
#include "session/configuration_file.h"
#include "session/door_exit.h"
#include "session/drop_file_io.h"
#include "session/start_messages.h"

namespace marlo::session {
namespace {

// The FOSSIL driver's answer when the line opened.
constexpr std::int16_t kFossilPresent = 6484;

CommandLine& StoredCommandLine() {
  static CommandLine line;
  return line;
}

void SetLocalVisit(bbs::CallerState& c, const platform::ClockTime& now) {
  c.UserName = "SysOp";
  c.FirstName = "SysOp";
  c.MinutesLeftAtEntry = 999;
  c.TimesOn = 1;
  c.BbsName = "Local";
  c.ComPort = 1;
  c.IsSysop = 1;
  c.LocalMode = 1;
  c.NodeNumber = 1;
  c.LocalDisplay = -1;
  c.LogonTimeText = bbs::ClockHhMm(now);
  c.LogonMinute = bbs::MinuteOfDay(now);
  // Today as six digits without separators (MMDDYY), as local visits have always shown it.
  std::string date = bbs::DateMmDdYy(now);
  c.LastCallDate = date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2);
  c.ConnectBaud = "LOCAL";
  c.PortBaud = "LOCAL";
  c.AnsiTerminal = -1;
  c.ColourMode = -1;
}

// Configuration lines 1 to 4 (and, for GTUSER.BBS, the port and node lines after them).
void ReadConfigurationHead(bbs::CallerState& c) {
  auto env = [](const char* name) { return std::getenv(name); };
  c.DropFilePath =
      ExpandDropFileMacros(platform::UpperCase(platform::Trim(ReadConfigurationLine())), env);
  c.BbsName = std::string(platform::Trim(ReadConfigurationLine()));
  c.SysopFirstName = std::string(platform::Trim(ReadConfigurationLine()));
  c.SysopLastName = std::string(platform::Trim(ReadConfigurationLine()));
  c.SysopName = c.SysopFirstName + " " + c.SysopLastName;
}

// Which line carries the caller (caller_line_choice.h); a local login has none.
void ChooseLine(bbs::CallerState& c, bool localVisit,
                const std::optional<platform::LineSetting>& named) {
  if (localVisit) {
    c.LocalMode = 1;
    bbs::ComChooseLine(std::nullopt);
    return;
  }
  const bbs::CallerLineChoice choice = bbs::ChooseCallerLine(named, c);
  c.LocalMode = choice.Local ? 1 : 0;
  bbs::ComChooseLine(choice.Line);
}

}  // namespace

bool LocalCommandLine() { return StoredCommandLine().IsLocal; }

void ForgetCommandLine() { StoredCommandLine() = CommandLine{}; }

void DoorStart(const std::vector<std::string>& args) {
  bbs::CallerState& c = bbs::Caller();
  door::SetDoorExitHandler(&DoorExitHandler);

  c.MinutesDeducted = 0;
  c.CrLf = platform::kCrLf;
  c.Esc = "\x1B";
  c.Space = " ";
  platform::ClockTime now = platform::ClockNow();
  c.DoorStartMinute = bbs::MinuteOfDay(now);
  c.LastActivity = bbs::SecondOfDay();
  c.ExitOnCarrierLoss = 1;
  c.CarrierDropped = 0;
  c.CursorRow = 1;
  c.CursorCol = 1;
  door::ResetFramework();
  door::Framework().SysopKeysOn =
      door::SysopKeysAllowed(std::getenv("MARLO_SYSOP_KEYS"), std::getenv("MARLO_SYSOP_SHELL"));

  // The one reading of MARLO_LINE. Until the drop file is read, the line it names is the
  // caller's as far as a message or an error report shown meanwhile is concerned.
  const std::optional<platform::LineSetting> named =
      bbs::LineNamedBySysop(std::getenv("MARLO_LINE"));
  CommandLine line = ParseCommandLine(args, [](const char* name) { return std::getenv(name); });
  StoredCommandLine() = line;
  if (!line.IsLocal) bbs::ComChooseLine(named);
  c.ComIrq = line.ComIrq;
  c.UseFossil = line.UseFossil;
  c.CommandTail = line.CommandTail;

  if (line.IsLocal) {
    SetLocalVisit(c, now);
  } else {
    if (c.CommandTail.empty()) ShowNoConfigurationAndEnd();
    OpenConfiguration(c.CommandTail);
    ReadConfigurationHead(c);
    ReadDropFile(c, now);
  }

  if (c.FirstName.empty()) {
    std::size_t blank = c.UserName.find(' ');
    if (blank != std::string::npos) c.FirstName = c.UserName.substr(0, blank);
  }
  ChooseLine(c, line.IsLocal, named);
  // Only now is it known whether the door's terminal is the caller's (a DOOR32.SYS of a BBS
  // that hands the door the caller's pseudo-terminal).
  door::StartLocalConsole();

  door::StatusLine();
  c.CursorRow = static_cast<std::int16_t>(platform::ConsoleCursorRow());
  c.CursorCol = static_cast<std::int16_t>(platform::ConsoleCursorCol());
  if (c.CursorRow > platform::kTextRows) c.CursorRow = platform::kTextRows;
  // From here a hang-up signal that finds the door waiting for something other than a key (a lock
  // another node holds) ends the visit as a lost carrier does.
  platform::SetHangupAction(&door::OnCarrierLoss);
  if (c.LocalMode == 1) {
    door::SetUpCallerCharset();  // no line, but a bad setting stops a local visit too
    return;
  }

  door::OpenCallerLine();
  // A line that did not open in FOSSIL mode lets the visit go on locally; the failure is
  // logged when the door exits.
  if (c.UseFossil == 1 && c.FossilStatus != kFossilPresent)
    NotePendingError(platform::kDeviceUnavailable, __LINE__);
  door::WatchCarrier();
  door::SetUpCallerCharset();
}

}  // namespace marlo::session
