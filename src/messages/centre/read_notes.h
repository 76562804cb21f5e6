// Reading the notes waiting for the caller, one screen each, with the offer to answer each one.
#pragma once

namespace marlo::messages {

// Shows every live note for the caller at this BBS in file order. Each note shown is marked
// read and lowers the waiting count, whether it is answered or not.
void ReadWaitingNotes();

}  // namespace marlo::messages
