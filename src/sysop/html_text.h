// Texts of the door's files and of other BBSes' packets for a web page. Names come from callers
// of this BBS and of every BBS of a league: none of their bytes may become markup.
#pragma once

#include <string>
#include <string_view>

namespace marlo::sysop {

// A code-page-437 text as HTML text, also fit for a quoted attribute value: control characters
// blanked as the door shows them, the rest in UTF-8, and & < > " ' written as character
// references.
std::string HtmlText(std::string_view cp437);

}  // namespace marlo::sysop
