// The count of notes waiting for the caller, taken at the start of a visit.
#pragma once

#include <cstdint>
#include <string_view>

namespace marlo::messages {

inline constexpr char kMessageFileName[] = "MARLO.MSG";

// Shows "Checking For Messages....." on row 22 and counts the live notes in MARLO.MSG for this
// player at this BBS (the file is created empty when missing).
std::int16_t CountWaitingMessages(std::string_view playerName, std::string_view bbsName);

}  // namespace marlo::messages
