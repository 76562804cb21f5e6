#include "door/partial_record_log.h"

#include <string>

#include "door/error_log.h"
#include "door/framework_state.h"
#include "platform/clock.h"

namespace marlo::door {

void LogPartialRecord(const platform::File& file, std::size_t recordSize) {
  const std::int64_t size = file.Size();
  const auto record = static_cast<std::int64_t>(recordSize);
  if (size % record == 0) return;
  if (!Framework().PartialRecordsLogged.insert(file.Path()).second) return;
  const std::size_t slash = file.Path().rfind('/');
  const std::string name = slash == std::string::npos ? file.Path() : file.Path().substr(slash + 1);
  platform::AppendLine(kErrorLogName, FormatPartialRecordLogLine(name, size / record, size % record,
                                                                 platform::ClockNow()));
}

}  // namespace marlo::door
