#include "session/drop_file_io.h"

#include <cstdlib>
#include <string>

#include "bbs/drop_choice.h"
#include "bbs/drop_files.h"
#include "bbs/pcboard_files.h"
#include "platform/error.h"
#include "platform/exit_codes.h"
#include "platform/text_number.h"
#include "session/configuration_file.h"
#include "session/start_messages.h"

namespace marlo::session {
namespace {

using bbs::CallerState;

std::string PcbdatEnvironment() {
  const char* value = std::getenv("PCBDAT");
  return value != nullptr ? value : "";
}

// GT Power names the port and node in the configuration file, after its first four lines.
void ReadGtuserPortAndNode(CallerState& caller) {
  auto portOrNode = [] {
    std::int16_t value = platform::Int16FromText(ReadConfigurationLine());
    return static_cast<std::int16_t>(value < 1 ? 1 : value);
  };
  if (!ConfigurationAtEnd()) caller.ComPort = portOrNode();
  if (!ConfigurationAtEnd()) caller.NodeNumber = portOrNode();
}

// PCBoard ran the door with nobody on the line: there is no visit, so the door ends at once,
// without a message and without writing anything back.
void EndUnlessCaller(bbs::PcboardCall call) {
  if (call == bbs::PcboardCall::kNoCaller) throw platform::ProgramExit{platform::kExitVisitEnded};
}

void ReadChosenFormat(CallerState& caller, const platform::ClockTime& now) {
  const bbs::DropFileType type = bbs::ChooseDropFile(caller.DropFilePath);
  switch (type) {
    case bbs::kNoDropFile:
      ShowUnknownDropFileAndEnd();
    case bbs::kUsersSys:
      caller.DropFileType = bbs::kUsersSys;
      if (!bbs::PcboardSysBesideUsersSysIsComplete(caller.DropFilePath))
        ShowShortPcboardSysAndEnd();
      break;
    case bbs::kGtuserBbs:
      ReadGtuserPortAndNode(caller);
      break;
    default:
      break;
  }
  EndUnlessCaller(bbs::ReadDropFileOfType(caller, type, now, PcbdatEnvironment()));
}

}  // namespace

void ReadDropFile(CallerState& caller, const platform::ClockTime& now) {
  try {
    ReadChosenFormat(caller, now);
  } catch (const bbs::MissingDropFileError&) {
    // A missing drop file is named on the local screen before the error report takes over.
    ShowMissingDropFile();
    throw;
  }
}

bool WriteDropFile(const CallerState& caller) {
  if (bbs::HasDropFileWriter(caller.DropFileType)) {
    bbs::WriteDropFile(caller, platform::ClockNow());
    return true;
  }
  // GTUSER.BBS, DOOR32.SYS (and the type no reader produces) have no writer and need none.
  return caller.DropFileType == bbs::kGtuserBbs || caller.DropFileType == bbs::kDoor32Sys ||
         caller.DropFileType == 5;
}

}  // namespace marlo::session
