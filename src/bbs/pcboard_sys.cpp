#include "bbs/pcboard_sys.h"

#include "bbs/drop_text.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

// Two-character flags: "-1" on, " 0" off.
constexpr RecordField kDisplay{0, 2};
constexpr RecordField kPrinter{2, 2};
constexpr RecordField kPageBell{4, 2};
constexpr RecordField kCallerAlarm{6, 2};
constexpr RecordField kSysopFlag{8, 1};
constexpr RecordField kErrorCorrected{9, 2};
constexpr RecordField kGraphics{11, 1};
constexpr RecordField kNodeChat{12, 1};
constexpr RecordField kPortSpeed{13, 5};
constexpr RecordField kConnectSpeed{18, 5};
constexpr RecordField kUserRecord{23, 2};
constexpr RecordField kFirstName{25, 15};
constexpr RecordField kPassword{40, 12};
constexpr RecordField kLogonMinute{52, 2};
constexpr RecordField kMinutesUsed{54, 2};
constexpr RecordField kLogonTime{56, 5};
constexpr RecordField kTimeAllowed{61, 2};
constexpr RecordField kDownloadK{63, 2};
constexpr RecordField kConference{65, 1};
constexpr RecordField kLanguage{80, 4};
constexpr RecordField kUserName{84, 25};
constexpr RecordField kMinutesLeft{109, 2};
constexpr RecordField kNode{111, 1};
constexpr RecordField kComPortDigit{125, 1};

static_assert(FieldsDisjoint(std::array<RecordField, 24>{
    kDisplay,    kPrinter,     kPageBell,    kCallerAlarm,  kSysopFlag,   kErrorCorrected,
    kGraphics,   kNodeChat,    kPortSpeed,   kConnectSpeed, kUserRecord,  kFirstName,
    kPassword,   kLogonMinute, kMinutesUsed, kLogonTime,    kTimeAllowed, kDownloadK,
    kConference, kLanguage,    kUserName,    kMinutesLeft,  kNode,        kComPortDigit}));

std::int16_t FlagOf(std::string_view text) { return text == "-1" ? -1 : 0; }

// The flag as its signed number in two characters: -1 gives "-1", 0 gives " 0".
std::string FlagText(std::int16_t value) { return FormatNumberWithBlank(value); }

void PutFlags(PcboardSysRecord& record, const CallerState& caller) {
  PutText<kDisplay>(record, FlagText(caller.LocalDisplay));
  PutText<kPrinter>(record, FlagText(caller.PrinterOn));
  PutText<kPageBell>(record, FlagText(caller.PageBell));
  PutText<kCallerAlarm>(record, FlagText(caller.CallerAlarm));
  PutText<kSysopFlag>(record, caller.SysopFlag);
}

}  // namespace

void ParsePcboardSys(const PcboardSysRecord& record, DropFileType type, CallerState& caller) {
  const bool full = type == kPcboardSys;
  caller.DropFileType = type;
  caller.LocalDisplay = FlagOf(GetText<kDisplay>(record));
  caller.PrinterOn = FlagOf(GetText<kPrinter>(record));
  caller.PageBell = FlagOf(GetText<kPageBell>(record));
  caller.CallerAlarm = FlagOf(GetText<kCallerAlarm>(record));
  caller.SysopFlag = platform::Trim(GetText<kSysopFlag>(record));
  caller.ErrorCorrected = GetText<kErrorCorrected>(record) == "-1" ? 1 : 0;
  const bool graphics = GetText<kGraphics>(record) == "Y";
  caller.GraphicsText = graphics ? "Y" : "N";
  caller.ColourMode = graphics ? -1 : 0;
  caller.NodeChatStatus = GetText<kNodeChat>(record);
  caller.PortBaud = platform::Trim(GetText<kPortSpeed>(record));
  caller.ConnectBaud = platform::UpperCase(platform::Trim(GetText<kConnectSpeed>(record)));
  caller.UserRecord = GetInt16<kUserRecord>(record);
  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  caller.FirstName = platform::Trim(GetText<kFirstName>(record));
  caller.Password = platform::Trim(GetText<kPassword>(record));
  caller.LogonMinute = GetInt16<kLogonMinute>(record);
  if (full) caller.MinutesUsed = GetInt16<kMinutesUsed>(record);
  caller.LogonTimeText = GetText<kLogonTime>(record);
  caller.TimeAllowed = GetInt16<kTimeAllowed>(record);
  caller.DownloadBytesAllowed = GetInt16<kDownloadK>(record) * 1024;
  caller.ConferenceExitedFrom = GetText<kConference>(record);
  if (full) {
    caller.LanguageExt = GetText<kLanguage>(record);
    caller.UserName = platform::Trim(GetText<kUserName>(record));
  }
  caller.MinutesLeftAtEntry = GetInt16<kMinutesLeft>(record);
  caller.NodeNumber = GetByte<kNode>(record);
  caller.ComPort = NumberToInt16(GetText<kComPortDigit>(record), kPcboardSysLocation);

  if (caller.ConnectBaud.empty()) throw platform::ProgramExit{0};
}

PcboardSysRecord FormatPcboardSys(const PcboardSysRecord& read, const CallerState& caller) {
  PcboardSysRecord record;
  if (caller.HangUp == 1) {
    record.fill(' ');
    PutFlags(record, caller);
    return record;
  }
  record = read;
  PutFlags(record, caller);
  PutText<kGraphics>(record, caller.GraphicsText.substr(0, 1));
  PutText<kNodeChat>(record, caller.NodeChatStatus);
  PutInt16<kMinutesUsed>(record, caller.MinutesUsed);
  PutInt16<kDownloadK>(record, caller.DownloadBytesAllowed / 1024);
  if (caller.DropFileType == kPcboardSys)
    PutText<kLanguage>(record, platform::Trim(caller.LanguageExt));
  PutInt16<kMinutesLeft>(record, caller.MinutesLeft);
  return record;
}

}  // namespace marlo::bbs
