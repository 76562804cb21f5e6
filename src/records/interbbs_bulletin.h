// The two inter-BBS bulletins the BBS shows its callers outside the door, in place of the
// top-players bulletins when inter-BBS play is on: plain text and ANSI colour. Both list every
// entry with a score above 0 (the list-length setting does not apply) and end every line with
// CR LF.
#pragma once

#include <string>

#include "records/interbbs_standings.h"

namespace marlo::records {

std::string PlainInterBbsBulletinText(const InterBbsStandings& standings);
std::string AnsiInterBbsBulletinText(const InterBbsStandings& standings);

}  // namespace marlo::records
