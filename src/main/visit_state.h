// Where the run's settings go once they are derived: the records' visit values, the game's
// clock and table options, and the answer time-out. The main sequence fills them at start-up.
#pragma once

#include "main/config_reader.h"
#include "main/settings.h"

namespace marlo::mainseq {

// Puts the derived settings and the configuration lines the layers read in place, and starts the
// game clock at nowMinute.
void ApplyRunSettings(const GameConfig& config, const RunSettings& run, int nowMinute);

// Every value of a visit back to the state before start-up (tests).
void ResetVisitState();

}  // namespace marlo::mainseq
