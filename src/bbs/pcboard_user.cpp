#include "bbs/pcboard_user.h"

#include "bbs/drop_time.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

constexpr RecordField kCity{25, 24};
constexpr RecordField kDataPhone{61, 13};
constexpr RecordField kHomePhone{74, 13};
constexpr RecordField kLastCallDate{87, 6};  // YYMMDD
constexpr RecordField kExpertMode{98, 1};
constexpr RecordField kProtocol{99, 1};
constexpr RecordField kLastFileScan{101, 6};
constexpr RecordField kSecurityLevel{107, 1};
constexpr RecordField kTimesOn{108, 2};
constexpr RecordField kPageLength{110, 1};
constexpr RecordField kUploads{111, 2};
constexpr RecordField kDownloads{113, 2};
constexpr RecordField kComment{123, 30};
constexpr RecordField kElapsedToday{183, 2};
constexpr RecordField kExpiryDate{185, 6};  // YYMMDD

static_assert(FieldsDisjoint(std::array<RecordField, 15>{
    kCity, kDataPhone, kHomePhone, kLastCallDate, kExpertMode, kProtocol, kLastFileScan,
    kSecurityLevel, kTimesOn, kPageLength, kUploads, kDownloads, kComment, kElapsedToday,
    kExpiryDate}));

}  // namespace

void ParsePcbUserRecord(const PcbUserRecord& record, DropFileType type, CallerState& caller) {
  caller.LastCallDate = YymmddToMmDdYy(platform::Trim(GetText<kLastCallDate>(record)));
  caller.LastFileScanDate = GetText<kLastFileScan>(record);
  caller.ExpirationDate = GetText<kExpiryDate>(record);
  if (type != kPcboardSys) return;
  caller.City = platform::Trim(GetText<kCity>(record));
  caller.DataPhone = platform::Trim(GetText<kDataPhone>(record));
  caller.HomePhone = platform::Trim(GetText<kHomePhone>(record));
  caller.ExpertMode = GetText<kExpertMode>(record);
  caller.DefaultProtocol = GetText<kProtocol>(record);
  caller.SecurityLevel = GetByte<kSecurityLevel>(record);
  caller.TimesOn = GetInt16<kTimesOn>(record);
  caller.PageLength = GetByte<kPageLength>(record);
  caller.TotalUploads = GetInt16<kUploads>(record);
  caller.TotalDownloads = GetInt16<kDownloads>(record);
  caller.UserComment = GetText<kComment>(record);
  caller.ElapsedTimeOn = GetInt16<kElapsedToday>(record);
}

PcbUserRecord FormatPcbUserRecord(const PcbUserRecord& read, const CallerState& caller) {
  PcbUserRecord record = read;
  PutText<kCity>(record, caller.City);
  PutText<kDataPhone>(record, caller.DataPhone);
  PutText<kHomePhone>(record, caller.HomePhone);
  PutText<kLastCallDate>(record, MmDdYyToYymmdd(caller.LastCallDate));
  PutText<kExpertMode>(record, caller.ExpertMode);
  PutText<kProtocol>(record, caller.DefaultProtocol);
  PutText<kLastFileScan>(record, caller.LastFileScanDate);
  PutByte<kSecurityLevel>(record, caller.SecurityLevel);
  PutInt16<kTimesOn>(record, caller.TimesOn);
  PutByte<kPageLength>(record, caller.PageLength);
  PutInt16<kUploads>(record, caller.TotalUploads);
  PutInt16<kDownloads>(record, caller.TotalDownloads);
  PutText<kComment>(record, caller.UserComment);
  PutText<kExpiryDate>(record, caller.ExpirationDate);
  return record;
}

}  // namespace marlo::bbs
