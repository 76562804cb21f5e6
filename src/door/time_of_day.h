// Time arithmetic on the clock of the day. The second and the minute of the day start again at
// 0 at midnight, so every "time since" is taken modulo one day: a wait or a chat that runs across
// midnight counts its true length instead of a negative one.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace marlo::door {

inline constexpr std::int32_t kSecondsPerDay = 86400;
inline constexpr int kMinutesPerDay = 1440;

// Seconds from `earlier` to `later`, both seconds of the day: 0..86399.
std::int32_t SecondsSince(std::int32_t earlier, std::int32_t later);
// Minutes from `earlier` to `later`, both minutes of the day: 0..1439.
int MinutesSince(int earlier, int later);

std::int32_t SecondOfDayOf(const platform::ClockTime& t);

}  // namespace marlo::door
