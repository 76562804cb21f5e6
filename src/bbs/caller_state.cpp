#include "bbs/caller_state.h"

#include "platform/clock.h"
#include "platform/text_number.h"

namespace marlo::bbs {

CallerState& Caller() {
  static CallerState state;
  return state;
}

void ResetCaller() { Caller() = CallerState{}; }

void UpdateCallerTime() {
  CallerState& c = Caller();
  platform::ClockTime now = platform::ClockNow();
  int nowMinute = now.Hour * 60 + now.Minute;
  // The door was started before midnight: the minutes go on counting past 1439.
  if (c.DoorStartMinute > nowMinute) nowMinute += 1440;
  c.NowMinute = static_cast<std::int16_t>(nowMinute);
  c.MinutesInDoor = static_cast<std::int16_t>(nowMinute - c.DoorStartMinute);
  int used = nowMinute - c.LogonMinute;
  if (used < 0) used += 1440;
  // Held within the field like the minutes left: a logon minute far outside the day (a
  // PCBOARD.SYS written with -32768) gives the field's largest count, never a wrapped one.
  c.MinutesUsed = platform::SaturatedInt16(used);
  // A BBS's "unlimited" time (Synchronet and Renegade write values near 32767) plus the
  // sysop's gift stays at the field's largest value instead of wrapping to a negative count.
  const std::int64_t left =
      std::int64_t{c.MinutesLeftAtEntry} - c.MinutesDeducted - c.MinutesInDoor;
  c.MinutesLeft = platform::SaturatedInt16(left < 1 ? 0 : left);
}

std::int32_t SecondOfDay() {
  platform::ClockTime now = platform::ClockNow();
  return now.Hour * 3600 + now.Minute * 60 + now.Second;
}

}  // namespace marlo::bbs
