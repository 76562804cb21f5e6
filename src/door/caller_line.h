// Opening the line to the caller, and watching it.
#pragma once

namespace marlo::door {

// Opens the caller's line as the visit's settings ask (ComPort, FOSSIL mode or the IRQ,
// keeping the speed and framing the BBS left, both flow controls). In FOSSIL mode a line that
// did not open is announced ("Fossil driver not initialized!") and the visit goes on.
void OpenCallerLine();

// A serial device (or pseudo-terminal) can be closed and opened again; a line the door
// inherited (standard input and output, a descriptor, a telnet socket) cannot.
bool CallerLineCanReopen();

// Closes and reopens the line after the caller has been idle a while, as modems and FOSSIL
// drivers of old needed; ends the visit when the carrier is gone afterwards.
void RefreshCallerLine();

// Installs OnCarrierLoss on the line's carrier event and switches the event on.
void WatchCarrier();

// Ends the visit after the carrier was lost: a note on the local screen, then DoorExit("N").
[[noreturn]] void OnCarrierLoss();

}  // namespace marlo::door
