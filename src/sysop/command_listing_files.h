// The rule every listing keeps for its file: a file that is not there (the door makes each one
// when it first needs it) is listed as empty, exit status 0, with a note on the error stream
// saying so, so a script reads an empty list and the sysop learns why.
#pragma once

#include <ostream>
#include <string_view>

namespace marlo::sysop {

// Whether the door's file `name` is in the working directory; when it is not, the note.
bool ListedFileThere(std::string_view name, std::string_view nothing, std::ostream& err);

}  // namespace marlo::sysop
