#include "door/time_of_day.h"

namespace marlo::door {

std::int32_t SecondsSince(std::int32_t earlier, std::int32_t later) {
  std::int32_t d = (later - earlier) % kSecondsPerDay;
  return d < 0 ? d + kSecondsPerDay : d;
}

int MinutesSince(int earlier, int later) {
  int d = (later - earlier) % kMinutesPerDay;
  return d < 0 ? d + kMinutesPerDay : d;
}

std::int32_t SecondOfDayOf(const platform::ClockTime& t) {
  return t.Hour * 3600 + t.Minute * 60 + t.Second;
}

}  // namespace marlo::door
