#include "session/start_messages.h"

#include "door/big_text.h"
#include "door/caller_line.h"
#include "door/delay.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/exit_codes.h"

namespace marlo::session {
namespace {

void LocalLine(std::string_view text) {
  door::StartLocalConsole();
  platform::ConsoleWrite(text);
  platform::ConsoleNewLine();
}

}  // namespace

void ShowBannerMessage(std::string_view text) {
  door::StartLocalConsole();
  platform::ConsoleSetColour(15, 0);
  platform::ConsoleClearWindow();
  platform::ConsoleBeep();
  door::BigText("ERROR!", "#", 8, 20, 207);
  platform::ConsoleGotoXY(20, 20);
  platform::ConsoleSetColour(12, 0);
  platform::ConsoleWrite(text);
  platform::ConsoleSetColour(15, 0);
}

void ShowNoConfigurationAndEnd() {
  ShowBannerMessage("No Configuration file has been specified!");
  door::DelaySeconds(3);
  throw platform::ProgramExit{platform::kExitStartUpError};
}

void ShowUnknownDropFileAndEnd() {
  door::StartLocalConsole();
  platform::ConsoleBeep();
  platform::ConsoleNewLine();
  LocalLine("Configuration error!  You must specify the path to one of the following:");
  LocalLine("USERS.SYS, PCBOARD.SYS, DOOR.SYS, CALLINFO.BBS, USERINFO.DAT,");
  LocalLine("DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, or TRIBBS.SYS.");
  door::DelaySeconds(3);
  throw platform::ProgramExit{platform::kExitStartUpError};
}

void ShowMissingDropFile() {
  door::StartLocalConsole();
  platform::ConsoleSetColour(15, 0);
  platform::ConsoleClearWindow();
  platform::ConsoleBeep();
  platform::ConsoleSetColour(12, 0);
  platform::ConsoleGotoXY(19, 20);
  platform::ConsoleWrite("Error reading System File!!");
}

void ShowShortPcboardSysAndEnd() {
  door::StartLocalConsole();
  platform::ConsoleBeep();
  LocalLine("Error reading PCBOARD.SYS");
  throw platform::ProgramExit{platform::kExitShortPcboardSys};
}

}  // namespace marlo::session
