/*
 * Moves the caller's account fields between a PCBoard user-file record and the caller state.
 * ParsePcbUserRecord reads the dates for either drop-file type, and the account fields only for
 * PCBOARD.SYS. FormatPcbUserRecord starts from the bytes as read and puts the account fields back,
 * so the record must be read before it is formatted.
 */
#include "bbs/pcboard_user.h"

#include "bbs/drop_time.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace layout = pcb_user_layout;

void ParsePcbUserRecord(const PcbUserRecord& record, DropFileType type, CallerState& caller) {
  // The file stores YYMMDD; the caller state holds the date as YymmddToMmDdYy converts it, and
  // FormatPcbUserRecord converts it back with MmDdYyToYymmdd.
  caller.LastCallDate =
      YymmddToMmDdYy(platform::Trim(platform::GetText<layout::LastCallDate>(record)));
  // The file-scan and expiry dates stay as their six raw characters, untrimmed.
  caller.LastFileScanDate = platform::GetText<layout::LastFileScan>(record);
  caller.ExpirationDate = platform::GetText<layout::ExpiryDate>(record);
  // Returning here leaves the account fields to ParseUsersSys, which runs after this on a
  // USERS.SYS visit.
  if (type != kPcboardSys) return;
  caller.City = platform::Trim(platform::GetText<layout::City>(record));
  caller.DataPhone = platform::Trim(platform::GetText<layout::DataPhone>(record));
  caller.HomePhone = platform::Trim(platform::GetText<layout::HomePhone>(record));
  caller.ExpertMode = platform::GetText<layout::ExpertMode>(record);
  caller.DefaultProtocol = platform::GetText<layout::Protocol>(record);
  caller.SecurityLevel = platform::GetByte<layout::SecurityLevel>(record);
  caller.TimesOn = platform::GetInt16<layout::TimesOn>(record);
  caller.PageLength = platform::GetByte<layout::PageLength>(record);
  caller.TotalUploads = platform::GetInt16<layout::Uploads>(record);
  caller.TotalDownloads = platform::GetInt16<layout::Downloads>(record);
  caller.UserComment = platform::GetText<layout::Comment>(record);
  caller.ElapsedTimeOn = platform::GetInt16<layout::ElapsedToday>(record);
}

// The account fields are written for both drop-file types, so on a USERS.SYS visit the user file
// receives the values that ParseUsersSys took from USERS.SYS.
PcbUserRecord FormatPcbUserRecord(const PcbUserRecord& read, const CallerState& caller) {
  PcbUserRecord record = read;
  platform::SetText<layout::City>(record, caller.City);
  platform::SetText<layout::DataPhone>(record, caller.DataPhone);
  platform::SetText<layout::HomePhone>(record, caller.HomePhone);
  platform::SetText<layout::LastCallDate>(record, MmDdYyToYymmdd(caller.LastCallDate));
  platform::SetText<layout::ExpertMode>(record, caller.ExpertMode);
  platform::SetText<layout::Protocol>(record, caller.DefaultProtocol);
  platform::SetText<layout::LastFileScan>(record, caller.LastFileScanDate);
  platform::SetByte<layout::SecurityLevel>(record, caller.SecurityLevel);
  platform::SetInt16<layout::TimesOn>(record, caller.TimesOn);
  platform::SetByte<layout::PageLength>(record, caller.PageLength);
  platform::SetInt16<layout::Uploads>(record, caller.TotalUploads);
  platform::SetInt16<layout::Downloads>(record, caller.TotalDownloads);
  platform::SetText<layout::Comment>(record, caller.UserComment);
  platform::SetText<layout::ExpiryDate>(record, caller.ExpirationDate);
  return record;
}

}  // namespace marlo::bbs
