// The inter-BBS standings screen: every BBS's players page by page, then MARLO.T10.
#pragma once

namespace marlo::records {

// Brings Visit().InterBbs up from MARLO.ISC and lists it: the first ListLength entries, those
// without a positive score left out, the caller's own entry blinking in light red. Then shows
// MARLO.T10 when it exists (the door never writes it), also when the list was left with "E".
void ShowInterBbsStandings();

}  // namespace marlo::records
