// The screen shown when the caller has used up the day's games; the exit sequence follows it.
#pragma once

namespace marlo::records {

void ShowDailyLimitReached();

}  // namespace marlo::records
