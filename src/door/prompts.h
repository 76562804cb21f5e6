// The two prompts on row 23 that wait for the caller. Both draw with ANSI positioning; the door
// shows them only while the caller's terminal is taken as ANSI.
#pragma once

namespace marlo::door {

// " Press (ENTER) to Continue " and waits for Enter; the output position is kept.
void PressEnter();

// " Press (ENTER) to Continue or (E) to Exit " and reads one key into LastInput ("E" or "e"
// means stop); the output position is kept.
void PressEnterOrExit();

}  // namespace marlo::door
