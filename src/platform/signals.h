// Hang-up signals. A BBS sends SIGHUP (or SIGTERM) when the caller hangs up and kills the door a
// few seconds later, so these signals count as a lost carrier: the handler only notes them and
// wakes whoever waits in poll(), and the door leaves through its normal exit at the next step.
// The signals interrupt whatever system call the door waits in (they are installed without
// SA_RESTART), and every wait loop asks HangupSignalled at each turn, so no wait outlasts them:
// the wait for the caller's keys and the line's room, a pause, a lock another node holds, the
// sysop's shell. SIGPIPE is ignored, so a write to a line whose far end is gone fails with EPIPE
// instead of killing the door.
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

// What a wait other than the wait for the caller's input does when a hang-up signal arrives (a
// lock another node holds): the door's own ending of a visit whose caller is gone. It runs once
// (it is forgotten before it is called) and does not return. Null: none.
using HangupAction = void (*)();
void SetHangupAction(HangupAction action);
// For such waits, at each turn: when SIGHUP or SIGTERM has arrived, runs the hang-up action, or
// when there is none (or it ran already and its own work waits again) raises error 70 with
// `what`, so the wait ends either way.
void EndWaitOnHangup(const char* what);

}  // namespace marlo::platform
