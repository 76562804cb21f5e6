// The two screens that keep a caller out of the door at start-up: a configuration error in the
// blackout periods, and a blackout period in force. Both end the visit.
#pragma once

#include <span>
#include <string>

namespace marlo::mainseq {

// Checks the blackout entries (configuration lines 27 to 31) against the time of day: a bad
// entry shows the configuration error for 5 seconds, a period in force shows the not-available
// box until Enter; either way the visit ends there. Returns when the door is available.
void CheckBlackouts(std::span<const std::string> entries, int hhmm);

}  // namespace marlo::mainseq
