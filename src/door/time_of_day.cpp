#include "door/time_of_day.h"

#include <cstdio>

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

int MinuteOfDayOf(const platform::ClockTime& t) { return t.Hour * 60 + t.Minute; }

std::string HourMinuteText(const platform::ClockTime& t) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", t.Hour % 100, t.Minute % 100);
  return text;
}

}  // namespace marlo::door
