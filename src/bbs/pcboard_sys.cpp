/*
 * Converts PCBOARD.SYS bytes to caller state and back. ParsePcboardSys fills the caller state and
 * tells whether a caller is on the line. FormatPcboardSys builds the exit record: either the bytes
 * as read with the door's fields put back, or the blank log-off form. PutFlags writes the four
 * flags and the sysop flag the same way in both forms.
 */
#include "bbs/pcboard_sys.h"

#include "bbs/drop_text.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

namespace layout = pcboard_sys_layout;

// Only the exact text "-1" is on; " 0", blanks or any other text give 0.
std::int16_t FlagOf(std::string_view text) { return text == "-1" ? -1 : 0; }

// The flag as its signed number in two characters: -1 gives "-1", 0 gives " 0".
std::string FlagText(std::int16_t value) { return FormatNumberWithBlank(value); }

void PutFlags(PcboardSysRecord& record, const CallerState& caller) {
  platform::SetText<layout::Display>(record, FlagText(caller.LocalDisplay));
  platform::SetText<layout::Printer>(record, FlagText(caller.PrinterOn));
  platform::SetText<layout::PageBell>(record, FlagText(caller.PageBell));
  platform::SetText<layout::CallerAlarm>(record, FlagText(caller.CallerAlarm));
  platform::SetText<layout::SysopFlag>(record, caller.SysopFlag);
}

}  // namespace

PcboardCall ParsePcboardSys(const PcboardSysRecord& record, DropFileType type,
                            CallerState& caller) {
  const bool full = type == kPcboardSys;
  caller.DropFileType = type;
  caller.LocalDisplay = FlagOf(platform::GetText<layout::Display>(record));
  caller.PrinterOn = FlagOf(platform::GetText<layout::Printer>(record));
  caller.PageBell = FlagOf(platform::GetText<layout::PageBell>(record));
  caller.CallerAlarm = FlagOf(platform::GetText<layout::CallerAlarm>(record));
  caller.SysopFlag = platform::Trim(platform::GetText<layout::SysopFlag>(record));
  // Error correction is kept as 1 or 0, not as the -1 or 0 that the flags above use.
  caller.ErrorCorrected = platform::GetText<layout::ErrorCorrected>(record) == "-1" ? 1 : 0;
  // Only an upper-case "Y" means colour, giving "Y" and ColourMode -1; anything else gives "N" and
  // 0.
  const bool graphics = platform::GetText<layout::Graphics>(record) == "Y";
  caller.GraphicsText = graphics ? "Y" : "N";
  caller.ColourMode = graphics ? -1 : 0;
  caller.NodeChatStatus = platform::GetText<layout::NodeChat>(record);
  caller.PortBaud = platform::Trim(platform::GetText<layout::PortSpeed>(record));
  caller.ConnectBaud =
      platform::UpperCase(platform::Trim(platform::GetText<layout::ConnectSpeed>(record)));
  caller.UserRecord = platform::GetInt16<layout::UserRecord>(record);
  // IsSysop is 1 only for user record number 1.
  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  caller.FirstName = platform::Trim(platform::GetText<layout::FirstName>(record));
  caller.Password = platform::Trim(platform::GetText<layout::Password>(record));
  caller.LogonMinute = platform::GetInt16<layout::LogonMinute>(record);
  if (full) caller.MinutesUsed = platform::GetInt16<layout::MinutesUsed>(record);
  caller.LogonTimeText = platform::GetText<layout::LogonTime>(record);
  caller.TimeAllowed = platform::GetInt16<layout::TimeAllowed>(record);
  // The field counts kilobytes: 100 becomes 102400 bytes.
  caller.DownloadBytesAllowed = platform::GetInt16<layout::DownloadK>(record) * 1024;
  caller.ConferenceExitedFrom = platform::GetText<layout::Conference>(record);
  if (full) {
    caller.LanguageExt = platform::GetText<layout::Language>(record);
    caller.UserName = platform::Trim(platform::GetText<layout::UserName>(record));
  }
  caller.MinutesLeftAtEntry = platform::GetInt16<layout::MinutesLeft>(record);
  caller.NodeNumber = platform::GetByte<layout::Node>(record);
  caller.ComPort =
      NumberToInt16(platform::GetText<layout::ComPortDigit>(record), kPcboardSysLocation);

  // Every field above is filled even when the connect speed is blank; only this answer says that
  // nobody is on the line.
  return caller.ConnectBaud.empty() ? PcboardCall::kNoCaller : PcboardCall::kCaller;
}

PcboardSysRecord FormatPcboardSys(const PcboardSysRecord& read, const CallerState& caller) {
  PcboardSysRecord record;
  // On hang-up the bytes as read are not used: all 128 bytes become blanks before the flags go in.
  if (caller.HangUp == 1) {
    record.fill(' ');
    PutFlags(record, caller);
    return record;
  }
  record = read;
  PutFlags(record, caller);
  platform::SetText<layout::Graphics>(record, caller.GraphicsText.substr(0, 1));
  platform::SetText<layout::NodeChat>(record, caller.NodeChatStatus);
  platform::SetInt16<layout::MinutesUsed>(record, caller.MinutesUsed);
  // Integer division drops a partial kilobyte: 102900 bytes are written as 100.
  platform::SetInt16<layout::DownloadK>(record, caller.DownloadBytesAllowed / 1024);
  // Written only for DropFileType 1, the only type that read it.
  if (caller.DropFileType == kPcboardSys)
    platform::SetText<layout::Language>(record, platform::Trim(caller.LanguageExt));
  // The door's current MinutesLeft goes back, not the MinutesLeftAtEntry value that was read in.
  platform::SetInt16<layout::MinutesLeft>(record, caller.MinutesLeft);
  return record;
}

}  // namespace marlo::bbs
