// Showing a text or ANSI screen file to the caller and on the local screen.
#pragma once

#include <string_view>

namespace marlo::door {

// Text files are shown 21 lines to a page with a prompt between pages (E stops); a file that
// moves the cursor is a positioned screen and goes out whole, in one piece. "File not found!"
// for two seconds when there is no such file. Ends with PressEnter. The name is trimmed and
// found in any case.
void ShowFile(std::string_view name);

// A line that moves the cursor (ESC followed by "[A", "[B", "[C", "[D" or "[S", any case)
// makes the file a positioned screen.
bool MovesCursor(std::string_view line);

}  // namespace marlo::door
