// The web page of the standings and the same standings as JSON, from what GatherWebStandings
// found. The page stands alone: its style is inline, it has no script and refers to no other
// file, font or site, so any web server can serve it as it is and a reader's browser fetches
// nothing else. Every text from the door's files and the league's packets is escaped.
#pragma once

#include <string>

#include "sysop/web_standings.h"

namespace marlo::sysop {

inline constexpr char kWebPageName[] = "index.html";
inline constexpr char kWebJsonName[] = "standings.json";

std::string WebPageHtml(const WebStandings& standings);
// In the listings' schema (its version, names and types; the README's table).
std::string WebPageJson(const WebStandings& standings);

}  // namespace marlo::sysop
