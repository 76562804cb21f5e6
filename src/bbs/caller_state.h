// The caller state: the one process-wide record of the current visit (who is calling, how, how
// much time is left, which BBS and drop file started the door), including every drop-file field
// the door only passes through from reader to writer.
//
// Types follow the drop files and records: `int` fields are 16-bit signed (std::int16_t), `long`
// fields 32-bit signed (std::int32_t). Flags use one of two encodings, fixed per field and noted
// beside it: -1/0 (tested for -1) or 1/0 (tested for 1).
#pragma once

#include <cstdint>
#include <string>

namespace marlo::bbs {

struct CallerState {
  // Caller and account.
  std::string UserName;
  std::string FirstName;
  std::string LastName;
  std::string UserAlias;
  std::string City;
  std::string HomePhone;
  std::string DataPhone;
  std::string Password;
  std::string BirthDate;
  std::int32_t SecurityLevel = 0;
  std::int16_t UserRecord = 0;
  std::int16_t IsSysop = 0;  // 1/0
  std::int16_t TimesOn = 0;
  std::string LastCallDate;
  std::string ExpertMode;
  std::string DefaultProtocol;
  std::int16_t PageLength = 0;
  std::string UserComment;
  std::string ExpirationDate;
  std::string LastFileScanDate;
  std::int32_t TotalUploads = 0;
  std::int32_t TotalDownloads = 0;

  // Connection.
  std::int16_t ComPort = 0;
  std::string ComPortText;
  std::string ConnectBaud;
  std::string PortBaud;
  std::int16_t ComIrq = 0;
  std::int16_t UseFossil = 0;  // 1/0
  std::int16_t FossilStatus = 0;
  std::int16_t LocalMode = 0;       // 1/0
  std::int16_t ErrorCorrected = 0;  // non-zero = yes; 1 or -1 depending on the reader
  std::int16_t NodeNumber = 0;

  // Screen and terminal.
  std::int16_t LocalDisplay = 0;  // -1/0
  std::int16_t ColourMode = 0;    // -1/0
  std::int16_t AnsiTerminal = 0;  // -1/0
  std::string GraphicsText;
  std::int16_t PrinterOn = 0;    // -1/0
  std::int16_t PageBell = 0;     // -1/0
  std::int16_t CallerAlarm = 0;  // -1/0
  std::string SysopFlag;
  std::string NodeChatStatus;
  std::string LanguageExt;
  std::int16_t RecordLocking = 0;  // 1/0

  // Time (whole minutes; a minute of the day is hours x 60 + minutes).
  std::int16_t MinutesLeftAtEntry = 0;
  std::string LogonTimeText;
  std::int16_t LogonMinute = 0;
  std::int16_t DoorStartMinute = 0;
  std::int16_t NowMinute = 0;
  std::int16_t MinutesInDoor = 0;
  std::int16_t MinutesUsed = 0;
  std::int16_t MinutesDeducted = 0;
  std::int16_t MinutesLeft = 0;
  std::int32_t LastActivity = 0;
  std::int16_t TimeAllowed = 0;
  std::int16_t ElapsedTimeOn = 0;
  std::string SecondsLeftText;

  // BBS, sysop and door.
  std::string BbsName;
  std::string DropBbsName;
  std::string SysopFirstName;
  std::string SysopLastName;
  std::string SysopName;
  std::string DoorName;
  std::string DoorVersion;

  // Drop-file bookkeeping.
  std::string CommandTail;
  std::string DropFilePath;
  std::int16_t DropFileType = 0;  // 1 PCBOARD.SYS ... 10 TRIBBS.SYS, 11 DOOR32.SYS, 0 local
  std::int16_t HangUp = 0;        // 1/0
  std::string PcbDatPath;
  std::string PcbUsersPath;
  std::string CallerLogBase;
  std::int16_t UsersSysVersion = 0;
  std::string SavedDropPath;
  // DOOR32.SYS lines 1 and 2: the comm type and the handle of the caller's line, as written.
  std::string Door32CommType;
  std::string Door32Handle;

  // Pass-through fields: read by one reader, written back unchanged by the matching writer.
  std::int16_t DoorSysLine3 = 0;
  std::string DoorSysBaud;
  std::string DorinfoBaudLine;
  std::string DorSysopFirst;
  std::string DorSysopLast;
  std::string RecordLockingText;
  std::string DropTrailer;
  std::string Conferences;
  std::string ConferenceExitedFrom;
  std::string EventTime;
  std::string AnsiNgText;
  std::int16_t DefaultColour = 0;
  std::int16_t TimeCredits = 0;
  std::string LastCallTime;
  std::int32_t MaxDailyFiles = 0;
  std::int32_t FilesDownloadedToday = 0;
  std::int32_t TotalUploadK = 0;
  std::int32_t TotalDownloadK = 0;
  std::int16_t DoorsOpened = 0;
  std::int32_t MaxDailyDownloadK = 0;
  std::int32_t DailyDownloadK = 0;
  std::string MainDirPath;
  std::string GenDirPath;
  std::string DoorSysSysopName;
  std::string CallinfoLine10;
  std::string LogonTimeLine;
  std::int32_t CallinfoLine16 = 0;
  std::string CallinfoLastCall;
  std::string CallinfoLine24;
  std::string CallinfoLine27;
  std::string CallinfoLine28;
  std::string CallinfoLine32;
  std::string ErrorCorrectionText;
  std::string CallinfoLine34;
  std::string CallinfoLine36;
  std::string UserInfoLine9;
  std::int16_t LastConference = 0;
  std::int16_t UserInfoLine11 = 0;
  std::string UserInfoLine12;
  std::int16_t UserInfoLine13 = 0;
  std::string UserInfoLine16;
  std::int32_t UserInfoLine17 = 0;
  std::int32_t UserInfoLine18 = 0;
  std::int32_t SfdoorsLine8 = 0;
  std::string SfdoorsLine9;
  std::string SfdoorsAnsiText;
  std::int32_t SfdoorsLogonSeconds = 0;
  std::int32_t SfdoorsLine16 = 0;
  std::string SfdoorsLine17;
  std::string SfdoorsLine18;
  std::string SfdoorsLine19;
  std::string SfdoorsLine20;
  std::string SfdoorsLine22;
  std::string SfdoorsLine23;
  std::int32_t SfdoorsLine25 = 0;
  std::string TribbsLine15;
  std::int32_t DownloadBytesAllowed = 0;
  std::int32_t DailyDownloadBytes = 0;
  std::int32_t TotalDownloadBytes = 0;
  std::int32_t TotalUploadBytes = 0;
  std::int16_t DeleteFlag = 0;
  std::int32_t MessagesRead = 0;
  std::int32_t MessagesLeft = 0;
  std::string LastTimeOn;

  // Shared constants and framework state that DoorStart initialises.
  std::string CrLf;
  std::string Esc;
  std::string Space;
  std::int16_t ExitOnCarrierLoss = 0;  // 1/0
  std::int16_t CarrierDropped = 0;     // 1/0
  std::int16_t CursorRow = 1;          // output position, 1..23
  std::int16_t CursorCol = 1;          // 1..80
  std::string LastInput;
};

// A line carries the caller (LocalMode 0): output is sent and input read on it. A local visit
// (LocalMode 1) keeps everything on the sysop's screen.
inline bool CallerOnLine(const CallerState& caller) { return caller.LocalMode == 0; }
// The sysop's screen shows the visit (LocalDisplay -1; the sysop's F9 switches it off).
inline bool LocalShown(const CallerState& caller) { return caller.LocalDisplay == -1; }

// The one caller state of the process.
CallerState& Caller();
// Back to a default-constructed state (tests; program start).
void ResetCaller();

// Recomputes NowMinute, MinutesInDoor, MinutesUsed and MinutesLeft from the clock.
void UpdateCallerTime();
// Hours x 3600 + minutes x 60 + seconds of the clock time.
std::int32_t SecondOfDay();

}  // namespace marlo::bbs
