// Waits for the door to finish answering: its output quiet for a moment and ending the way every
// wait for a key ends it.
#pragma once

#include <chrono>
#include <string_view>

#include "e2e/harness/door_process.h"

namespace marlo::e2e {

// Whether the output so far ends where every wait for a key ends it: the cursor placed for the
// answer with an empty text.
bool EndsAwaitingKey(std::string_view callerBytes);

// Reads the door's output until it has been quiet for `quiet` (giving up after 50 rounds of it).
void ReadUntilQuiet(DoorProcess& door, std::chrono::milliseconds quiet);

// Reads the door's output until the door waits for a key (pauses take no time under the test
// clock), has ended, or `rounds` quiet periods have passed. Keys typed earlier would be thrown
// away, since every question empties the input first.
void SettleDoor(DoorProcess& door, std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
                int rounds = 100);

// Waits until `screen` (the caller's or the sysop's) shows the question and the door has settled
// to wait for its answer; false when the question does not come or the door ends. A caller's
// output marks the wait for a key, unless output follows the mark; then, as for a local visit or a
// caller without ANSI, which mark nothing, the door's output staying quiet stands for it.
bool WaitForQuestion(DoorProcess& door, const EmulatedScreen& screen, std::string_view cp437Text);

}  // namespace marlo::e2e
