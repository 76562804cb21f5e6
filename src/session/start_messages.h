// The messages with which start-up and exit stop a visit that cannot go on. They appear on the
// local screen only: the line to the caller is not open yet, or no longer matters.
#pragma once

#include <string_view>

namespace marlo::session {

// Clears the local screen, beeps, draws the "ERROR!" banner and shows text at row 20, column 20.
void ShowBannerMessage(std::string_view text);

// "No Configuration file has been specified!" under the banner, 3 seconds, then the end.
[[noreturn]] void ShowNoConfigurationAndEnd();
// The three lines naming the drop files the door reads, 3 seconds, then the end.
[[noreturn]] void ShowUnknownDropFileAndEnd();
// "Error reading System File!!" at row 19 (the error report follows).
void ShowMissingDropFile();
// "Error reading PCBOARD.SYS", then the end with exit status 4.
[[noreturn]] void ShowShortPcboardSysAndEnd();

}  // namespace marlo::session
