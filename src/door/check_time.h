// The door's limits while it waits for a key: keyboard inactivity, the caller's remaining time,
// and the refresh of the serial port while the caller is idle.
#pragma once

#include <cstdint>
#include <string>

namespace marlo::door {

// No key for longer than this within one GetKey call ends the visit.
inline constexpr std::int32_t kInactivityLimitSeconds = 300;
// Below this many minutes left, the caller's time has expired.
inline constexpr int kExpiredBelowMinutes = 2;

// "Keyboard timeout after 5.0 minutes . . ." for a limit of 300 seconds: the whole minutes with
// a leading blank, a point, and the remaining seconds as hundredths of a minute.
std::string InactivityMessage(std::int32_t limitSeconds);

// Idle seconds in which a modem line is closed and opened again (50..55 and 110..115).
bool InPortRefreshWindow(std::int32_t idleSeconds);

// The visit has a line that the idle windows refresh: not a local visit, and a line that can
// be closed and opened again.
bool PortRefreshApplies();

// Enforces the inactivity limit and the remaining time (the visit ends through DoorExit), and
// refreshes the port inside the idle windows. Run on every pass of GetKey.
void CheckTime();

}  // namespace marlo::door
