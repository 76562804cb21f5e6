// Opening the line to the caller, and watching it.
#pragma once

namespace marlo::door {

// Opens the caller's line as the visit's settings ask (ComPort, FOSSIL mode or the IRQ,
// keeping the speed and framing the BBS left, both flow controls). In FOSSIL mode a line that
// did not open is announced ("Fossil driver not initialized!") and the visit goes on.
void OpenCallerLine();

// A serial device (or pseudo-terminal) can be closed and opened again; a line the door
// inherited (standard input and output, a descriptor, a telnet socket) or a connection it made
// to its BBS cannot.
bool CallerLineCanReopen();

// Starts the local console (platform/console.h) once, handing it the caller's line: drawn on
// the door's terminal unless that terminal is the caller's line. Door start-up calls it as soon
// as the line is chosen; a message or an error report shown before that calls it first with the
// line MARLO_LINE named, if any.
void StartLocalConsole();

// The caller's character set from MARLO_CHARSET, on an open line: code page 437 as the bytes
// have always been, UTF-8, or (auto) what the cursor probe shows. A value that names no
// setting is a failure (error 64), on every visit: a local one, which has no line to set up,
// checks the setting all the same.
void SetUpCallerCharset();

// Closes and reopens the line after the caller has been idle a while, as modems and FOSSIL
// drivers of old needed; ends the visit when the carrier is gone afterwards.
void RefreshCallerLine();

// Installs OnCarrierLoss on the line's carrier event and switches the event on.
void WatchCarrier();

// Ends the visit after the carrier was lost: a note on the local screen, then DoorExit("N").
[[noreturn]] void OnCarrierLoss();

}  // namespace marlo::door
