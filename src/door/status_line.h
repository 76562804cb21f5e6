// The sysop's status line on rows 24 and 25 of the local screen: the status line about the caller
// and the call, or in its place the help line listing the sysop keys. Both are built as cells
// from the caller state alone, so the layouts can be checked without a screen, and drawn only
// while the local screen is shown.
#pragma once

#include <array>
#include <string>

#include "bbs/caller_state.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace marlo::door {

// Brings the caller's time fields up to date and redraws the status line.
void StatusLine();

// Switches rows 24 and 25 between the key help and the status line.
void KeyHelpLine();

inline constexpr int kStatusFirstRow = platform::kTextRows + 1;
using StatusRows = std::array<platform::Cell, 2 * platform::kScreenCols>;  // row 24, then 25

// PCBOARD.SYS or USERS.SYS: the status line shows PCBoard's sysop flag, and the key help and
// Alt-X / Alt-N are PCBoard's.
bool IsPcboardDropFile(const bbs::CallerState& caller);

// "Times On" as the status line writes it: digit groups from 1,000 up, a blank either side
// below 10.
std::string TimesOnText(int timesOn);

StatusRows StatusLineRows(const bbs::CallerState& caller, const platform::ClockTime& now);
// sysopKeysOn: the sysop's keys work (sysop_keys.h); without them the help lists only the keys
// that still do, and the setting that turns the others on.
StatusRows KeyHelpRows(const bbs::CallerState& caller, bool sysopKeysOn);

// One row of StatusRows as text (tests and diagnostics).
std::string StatusRowText(const StatusRows& rows, int row);

// Draws the rows on the local screen: the whole screen is opened for it and closed to the text
// area again, leaving colour 15 on 0 and the visible cursor at the output position.
void ShowStatusRows(const StatusRows& rows);

}  // namespace marlo::door
