// The two top-players bulletins the BBS shows its callers outside the door: plain text and ANSI
// colour. Both list every entry up to the end of the list (the list-length setting does not
// apply) and end every line with CR LF.
#pragma once

#include <string>

#include "records/standings.h"

namespace marlo::records {

std::string PlainBulletinText(const LocalStandings& standings);
std::string AnsiBulletinText(const LocalStandings& standings);

}  // namespace marlo::records
