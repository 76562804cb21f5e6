/*
 * Reads and writes the first USERS.SYS record, whose length depends on its version word.
 * UsersSysRecordOf sizes the record from the file's content. ParseUsersSys copies its fields into
 * the caller state and keeps the version. FormatUsersSys rebuilds the record from the bytes as
 * read and cuts it to the length that version selects. Text fields pass through NameField, so zero
 * padding never reaches the caller state.
 */
#include "bbs/pcboard_users_sys.h"

#include <algorithm>

#include "bbs/drop_choice.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::bbs {

namespace {

namespace layout = users_sys_layout;

// PCBoard writes these as zero-terminated strings in zero-filled fields, so zero bytes read as
// blanks. The phone fields are stored the same way, and a zero byte carried into the user file
// would corrupt its blank-padded phone fields.
template <platform::RecordField F>
std::string NameField(const UsersSysRecord& record) {
  // Zeros become blanks before trimming, so a name followed by zero bytes reads as the name alone.
  return std::string(platform::Trim(platform::GetTextZerosAsBlanks<F>(record)));
}

}  // namespace

std::size_t UsersSysRecordSize(std::int16_t version) {
  // Versions from 1500 up give 285 bytes, and lower ones, negatives included, give 258: 1400 gives
  // 258 and 1500 gives 285.
  return version >= kUsersSysLongVersion ? kUsersSysLongSize : kUsersSysShortSize;
}

UsersSysRecord UsersSysRecordOf(std::string_view content, int location) {
  // The short head is read first because the version word that decides the length lies inside it;
  // content under 258 bytes raises error 62 here.
  const auto head = platform::RecordOf<kUsersSysShortSize>(content, location);
  UsersSysRecord record{};
  if (UsersSysRecordSize(platform::GetInt16<layout::Version>(head)) == kUsersSysLongSize) {
    // For a long version, content of 258 to 284 bytes raises error 62 on this second read.
    return platform::RecordOf<kUsersSysLongSize>(content, location);
  }
  // A short record is copied into the zeroed 285-byte array, which leaves the alias bytes zero.
  std::copy(head.begin(), head.end(), record.begin());
  return record;
}

void ParseUsersSys(const UsersSysRecord& record, CallerState& caller) {
  caller.DropFileType = kUsersSys;
  caller.UsersSysVersion = platform::GetInt16<layout::Version>(record);
  caller.UserName = NameField<layout::Name>(record);
  caller.City = NameField<layout::City>(record);
  caller.Password = NameField<layout::Password>(record);
  caller.DataPhone = NameField<layout::DataPhone>(record);
  caller.HomePhone = NameField<layout::HomePhone>(record);
  caller.LastTimeOn = platform::GetText<layout::LastCallTime>(record);
  caller.ExpertMode = platform::GetByte<layout::ExpertMode>(record) == 1 ? "Y" : "N";
  caller.DefaultProtocol = platform::GetText<layout::Protocol>(record);
  // Security level is a 16-bit word here, though the user file keeps it in one byte.
  caller.SecurityLevel = platform::GetInt16<layout::SecurityLevel>(record);
  caller.TimesOn = platform::GetInt16<layout::TimesOn>(record);
  caller.PageLength = platform::GetByte<layout::PageLength>(record);
  caller.TotalUploads = platform::GetInt16<layout::Uploads>(record);
  caller.TotalDownloads = platform::GetInt16<layout::Downloads>(record);
  caller.DailyDownloadBytes = platform::GetInt32<layout::BytesToday>(record);
  caller.UserComment = NameField<layout::Comment>(record);
  caller.ElapsedTimeOn = platform::GetInt16<layout::ElapsedToday>(record);
  caller.LastConference = platform::GetInt16<layout::LastConference>(record);
  caller.TotalDownloadBytes = platform::GetInt32<layout::TotalDownloadBytes>(record);
  caller.TotalUploadBytes = platform::GetInt32<layout::TotalUploadBytes>(record);
  caller.DeleteFlag = platform::GetByte<layout::DeleteFlag>(record);
  caller.MessagesRead = platform::GetInt32<layout::MessagesRead>(record);
  caller.MessagesLeft = platform::GetInt32<layout::MessagesLeft>(record);
  // Cleared first, so a short record or an alias flag of "0" leaves no alias from an earlier
  // value.
  caller.UserAlias.clear();
  if (UsersSysRecordSize(caller.UsersSysVersion) == kUsersSysLongSize &&
      platform::GetText<layout::AliasFlag>(record) != "0") {
    caller.UserAlias = NameField<layout::Alias>(record);
  }
}

std::string FormatUsersSys(const UsersSysRecord& read, const CallerState& caller,
                           const platform::ClockTime& now) {
  UsersSysRecord record = read;
  // hangUp also adds MinutesUsed to the minutes-today sum below: 5 minutes deducted, 30 elapsed
  // and 20 used give 55, or 35 when the call goes on.
  const bool hangUp = caller.HangUp == 1;
  platform::SetByte<layout::HeaderByte>(record, 1);
  // The last-call day changes only when the door ends the call; the time of day is written on
  // every exit.
  if (hangUp)
    platform::SetInt16<layout::LastCallDay>(record, PcbDayNumber(now.Year, now.Month, now.Day));
  platform::SetText<layout::LastCallTime>(record, ClockHhMm(now));
  platform::SetText<layout::Protocol>(record, caller.DefaultProtocol);
  platform::SetInt16<layout::SecurityLevel>(record, caller.SecurityLevel);
  platform::SetByte<layout::PageLength>(record, caller.PageLength);
  platform::SetInt16<layout::Uploads>(record, caller.TotalUploads);
  platform::SetInt16<layout::Downloads>(record, caller.TotalDownloads);
  platform::SetInt32<layout::BytesToday>(record, caller.DailyDownloadBytes);
  // Held at the ends of the field rather than failing at exit on a corrupt count.
  platform::SetInt16<layout::ElapsedToday>(
      record, platform::SaturatedInt16(std::int64_t{caller.MinutesDeducted} + caller.ElapsedTimeOn +
                                       (hangUp ? caller.MinutesUsed : 0)));
  // Day numbers from 1990 on exceed 32767: the field holds them as an unsigned word.
  platform::SetInt16<layout::ExpiryDay>(record, PcbDayNumberOfYymmdd(caller.ExpirationDate));
  platform::SetInt16<layout::LastConference>(record, caller.LastConference);
  platform::SetInt32<layout::TotalDownloadBytes>(record, caller.TotalDownloadBytes);
  platform::SetInt32<layout::TotalUploadBytes>(record, caller.TotalUploadBytes);
  platform::SetByte<layout::DeleteFlag>(record, caller.DeleteFlag);
  platform::SetInt32<layout::MessagesRead>(record, caller.MessagesRead);
  platform::SetInt32<layout::MessagesLeft>(record, caller.MessagesLeft);
  // The length comes from the UsersSysVersion that ParseUsersSys stored, so ParseUsersSys must run
  // first. A short version returns 258 bytes and drops the 27 unused ones, and only a long version
  // writes the alias.
  const std::size_t size = UsersSysRecordSize(caller.UsersSysVersion);
  if (size == kUsersSysLongSize) platform::SetText<layout::Alias>(record, caller.UserAlias);
  return std::string(reinterpret_cast<const char*>(record.data()), size);
}

}  // namespace marlo::bbs
