// The title screen and the offer of the instructions that follows it.
#pragma once

#include <string_view>

namespace marlo::mainseq {

void ShowTitleScreen(bool interBbsActive);

enum class InstructionsChoice { Show, GoOn, AskAgain };

// "Y" shows the instructions. Otherwise, when an answer is not required (configuration line 33
// "N") Enter or "N" goes on; when it is, only "N" does. Anything else asks again.
InstructionsChoice InstructionsChoiceFor(std::string_view answer, bool answerRequired);

// Asks " Want Instructions? " on row 22 until the answer lets the visit go on; shows the
// instructions file when asked for and present.
void OfferInstructions(bool answerRequired);

}  // namespace marlo::mainseq
