#include "bbs/pcboard_users_sys.h"

#include <algorithm>

#include "bbs/drop_choice.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::bbs {

namespace {

constexpr RecordField kVersion{0, 2};
constexpr RecordField kHeaderByte{39, 1};
constexpr RecordField kName{40, 26};
constexpr RecordField kCity{66, 25};
constexpr RecordField kPassword{91, 13};
constexpr RecordField kDataPhone{104, 14};
constexpr RecordField kHomePhone{118, 14};
constexpr RecordField kLastCallDay{132, 2};
constexpr RecordField kLastCallTime{134, 6};
constexpr RecordField kExpertMode{140, 1};
constexpr RecordField kProtocol{141, 1};
constexpr RecordField kSecurityLevel{145, 2};
constexpr RecordField kTimesOn{147, 2};
constexpr RecordField kPageLength{149, 1};
constexpr RecordField kUploads{150, 2};
constexpr RecordField kDownloads{152, 2};
constexpr RecordField kBytesToday{154, 4};
constexpr RecordField kComment{158, 31};
constexpr RecordField kElapsedToday{220, 2};
constexpr RecordField kExpiryDay{222, 2};
constexpr RecordField kLastConference{226, 2};
constexpr RecordField kTotalDownloadBytes{228, 4};
constexpr RecordField kTotalUploadBytes{232, 4};
constexpr RecordField kDeleteFlag{236, 1};
constexpr RecordField kMessagesRead{250, 4};
constexpr RecordField kMessagesLeft{254, 4};
// The long layout only.
constexpr RecordField kAliasFlag{258, 1};
constexpr RecordField kAlias{259, 26};

constexpr std::array<RecordField, 26> kShortLayout = {kVersion,
                                                      kHeaderByte,
                                                      kName,
                                                      kCity,
                                                      kPassword,
                                                      kDataPhone,
                                                      kHomePhone,
                                                      kLastCallDay,
                                                      kLastCallTime,
                                                      kExpertMode,
                                                      kProtocol,
                                                      kSecurityLevel,
                                                      kTimesOn,
                                                      kPageLength,
                                                      kUploads,
                                                      kDownloads,
                                                      kBytesToday,
                                                      kComment,
                                                      kElapsedToday,
                                                      kExpiryDay,
                                                      kLastConference,
                                                      kTotalDownloadBytes,
                                                      kTotalUploadBytes,
                                                      kDeleteFlag,
                                                      kMessagesRead,
                                                      kMessagesLeft};

constexpr bool InsideShortRecord(const std::array<RecordField, 26>& fields) {
  for (const RecordField& field : fields) {
    if (field.Offset + field.Size > kUsersSysShortSize) return false;
  }
  return true;
}
static_assert(InsideShortRecord(kShortLayout));
static_assert(FieldsDisjoint(kShortLayout));
static_assert(kAliasFlag.Offset == kUsersSysShortSize &&
              kAlias.Offset + kAlias.Size == kUsersSysLongSize);

// PCBoard writes these as zero-terminated strings in zero-filled fields, so zero bytes read as
// blanks. The phone fields are stored the same way, and a zero byte carried into the user file
// would corrupt its blank-padded phone fields.
template <RecordField F>
std::string NameField(const UsersSysRecord& record) {
  return std::string(platform::Trim(GetTextZerosAsBlanks<F>(record)));
}

}  // namespace

std::size_t UsersSysRecordSize(std::int16_t version) {
  return version >= kUsersSysLongVersion ? kUsersSysLongSize : kUsersSysShortSize;
}

UsersSysRecord UsersSysRecordOf(std::string_view content, int location) {
  const RecordBytes<kUsersSysShortSize> head = RecordOf<kUsersSysShortSize>(content, location);
  UsersSysRecord record{};
  if (UsersSysRecordSize(GetInt16<kVersion>(head)) == kUsersSysLongSize) {
    return RecordOf<kUsersSysLongSize>(content, location);
  }
  std::copy(head.begin(), head.end(), record.begin());
  return record;
}

void ParseUsersSys(const UsersSysRecord& record, CallerState& caller) {
  caller.DropFileType = kUsersSys;
  caller.UsersSysVersion = GetInt16<kVersion>(record);
  caller.UserName = NameField<kName>(record);
  caller.City = NameField<kCity>(record);
  caller.Password = NameField<kPassword>(record);
  caller.DataPhone = NameField<kDataPhone>(record);
  caller.HomePhone = NameField<kHomePhone>(record);
  caller.LastTimeOn = GetText<kLastCallTime>(record);
  caller.ExpertMode = GetByte<kExpertMode>(record) == 1 ? "Y" : "N";
  caller.DefaultProtocol = GetText<kProtocol>(record);
  caller.SecurityLevel = GetInt16<kSecurityLevel>(record);
  caller.TimesOn = GetInt16<kTimesOn>(record);
  caller.PageLength = GetByte<kPageLength>(record);
  caller.TotalUploads = GetInt16<kUploads>(record);
  caller.TotalDownloads = GetInt16<kDownloads>(record);
  caller.DailyDownloadBytes = GetInt32<kBytesToday>(record);
  caller.UserComment = NameField<kComment>(record);
  caller.ElapsedTimeOn = GetInt16<kElapsedToday>(record);
  caller.LastConference = GetInt16<kLastConference>(record);
  caller.TotalDownloadBytes = GetInt32<kTotalDownloadBytes>(record);
  caller.TotalUploadBytes = GetInt32<kTotalUploadBytes>(record);
  caller.DeleteFlag = GetByte<kDeleteFlag>(record);
  caller.MessagesRead = GetInt32<kMessagesRead>(record);
  caller.MessagesLeft = GetInt32<kMessagesLeft>(record);
  caller.UserAlias.clear();
  if (UsersSysRecordSize(caller.UsersSysVersion) == kUsersSysLongSize &&
      GetText<kAliasFlag>(record) != "0") {
    caller.UserAlias = NameField<kAlias>(record);
  }
}

std::string FormatUsersSys(const UsersSysRecord& read, const CallerState& caller,
                           const platform::ClockTime& now) {
  UsersSysRecord record = read;
  const bool hangUp = caller.HangUp == 1;
  PutByte<kHeaderByte>(record, 1);
  if (hangUp) PutInt16<kLastCallDay>(record, PcbDayNumber(now.Year, now.Month, now.Day));
  PutText<kLastCallTime>(record, ClockHhMm(now));
  PutText<kProtocol>(record, caller.DefaultProtocol);
  PutInt16<kSecurityLevel>(record, caller.SecurityLevel);
  PutByte<kPageLength>(record, caller.PageLength);
  PutInt16<kUploads>(record, caller.TotalUploads);
  PutInt16<kDownloads>(record, caller.TotalDownloads);
  PutInt32<kBytesToday>(record, caller.DailyDownloadBytes);
  // Held at the ends of the field rather than failing at exit on a corrupt count.
  PutInt16<kElapsedToday>(
      record, platform::SaturatedInt16(std::int64_t{caller.MinutesDeducted} + caller.ElapsedTimeOn +
                                       (hangUp ? caller.MinutesUsed : 0)));
  // Day numbers from 1990 on exceed 32767: the field holds them as an unsigned word.
  PutInt16<kExpiryDay>(record, PcbDayNumberOfYymmdd(caller.ExpirationDate));
  PutInt16<kLastConference>(record, caller.LastConference);
  PutInt32<kTotalDownloadBytes>(record, caller.TotalDownloadBytes);
  PutInt32<kTotalUploadBytes>(record, caller.TotalUploadBytes);
  PutByte<kDeleteFlag>(record, caller.DeleteFlag);
  PutInt32<kMessagesRead>(record, caller.MessagesRead);
  PutInt32<kMessagesLeft>(record, caller.MessagesLeft);
  const std::size_t size = UsersSysRecordSize(caller.UsersSysVersion);
  if (size == kUsersSysLongSize) PutText<kAlias>(record, caller.UserAlias);
  return std::string(reinterpret_cast<const char*>(record.data()), size);
}

}  // namespace marlo::bbs
