// The game's answer routine. Every answer the game, the records and the message centre ask for
// is read here through GetKey, with the visit's answer time-out: an answer that does not come in
// time ends the visit at once, without posting, standings or bulletins.
#pragma once

#include <cstdint>
#include <string>

namespace marlo::session {

struct AnswerSettings {
  // Most characters of the next answer: 1 for every key of the game; the message centre asks
  // for longer ones.
  int MaxLength = 1;
  // Colour the answer is echoed in: white for the game's keys; the message centre's names,
  // subjects and notes are echoed in colours of their own.
  int EchoForeground = 15;
  // Seconds an answer may take (configuration line 13, 120..299).
  std::int32_t KeyboardTimeout = 299;
  // The next answer is wanted as typed, not upper-cased (one call only).
  bool AsTyped = false;
  // An answer timed out; the visit has ended. Never cleared once set.
  bool TimeUpFlag = false;
};

AnswerSettings& Answers();
void ResetAnswers();

// Empties both input buffers, reads the answer (a single key comes back without Enter; Enter
// alone is the empty answer) and returns it upper-cased unless AsTyped was asked for. The
// answer is also left in the caller state's LastInput. On a time-out it sets TimeUpFlag, clears
// the screen and ends the visit through DoorExit("Y"); it does not return then.
std::string ReadAnswer();

}  // namespace marlo::session
