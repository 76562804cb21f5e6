// marlo-sysop exchange export, exchange import: the inter-BBS league's packets.
#include "sysop/command_help.h"
#include "sysop/commands.h"
#include "sysop/door_setup.h"
#include "sysop/exchange.h"
#include "sysop/exit_status.h"

namespace marlo::sysop {

int RunExchangeExport(const Invocation& run) {
  const ExportReport report = ExportPacket(run.Operands[0], ReadDoorSetup(*run.Value("--config")));
  run.Out << report.Path << "\n";
  for (const std::string& line : report.Lines) run.Out << line << "\n";
  return kExitDone;
}

int RunExchangeImport(const Invocation& run) {
  const ImportReport report = ImportPackets(run.Operands, ReadDoorSetup(*run.Value("--config")));
  for (const std::string& line : report.Lines) run.Out << line << "\n";
  for (const std::string& line : report.Refused) run.Err << kProgramName << ": " << line << "\n";
  for (const std::string& line : report.Unreadable) {
    run.Err << kProgramName << ": " << line << "\n";
  }
  if (!report.Unreadable.empty()) return kExitFileFailure;
  return report.Refused.empty() ? kExitDone : kExitDataProblem;
}

}  // namespace marlo::sysop
