// Hang-up signals. A BBS sends SIGHUP (or SIGTERM) when the caller hangs up and kills the door a
// few seconds later, so these signals count as a lost carrier: the handler only notes them and
// wakes whoever waits in poll(), and the door leaves through its normal exit at the next step.
// SIGPIPE is ignored, so a write to a line whose far end is gone fails with EPIPE instead of
// killing the door.
#pragma once

namespace marlo::platform {

// Installs the handlers for SIGHUP and SIGTERM and ignores SIGPIPE. Idempotent.
void InstallHangupSignals();

// True once SIGHUP or SIGTERM has arrived (it stays true).
bool HangupSignalled() noexcept;

// A descriptor that becomes readable when SIGHUP or SIGTERM arrives and stays readable from then
// on, so a poll() that includes it returns at once after a hang-up. -1 before
// InstallHangupSignals.
int HangupWakeFd() noexcept;

// Forgets a hang-up signal (tests).
void ClearHangupSignal();

}  // namespace marlo::platform
