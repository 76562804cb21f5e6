#include "sysop/sysop_program.h"

#include <new>

#include "platform/clock.h"
#include "platform/error.h"
#include "sysop/command_help.h"
#include "sysop/command_line.h"
#include "sysop/exit_status.h"

namespace marlo::sysop {
namespace {

int Run(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.What) {
    case CommandLine::Action::ShowVersion:
      out << VersionText();
      return kExitDone;
    case CommandLine::Action::ShowHelp:
      out << (line.Command != nullptr ? CommandHelp(*line.Command)
              : line.Group != nullptr ? GroupHelp(*line.Group)
                                      : OverviewHelp());
      return kExitDone;
    case CommandLine::Action::Run:
      break;
  }
  return line.Command->Run(Invocation{line.Args, out, err});
}

}  // namespace

int RunSysop(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  platform::ClockConfigureFromEnvironment();
  std::string topic;  // the command whose help a usage error points to
  try {
    const CommandLine line = ParseCommandLine(args);
    if (line.Command != nullptr) topic = CommandWords(*line.Command);
    return Run(line, out, err);
  } catch (const UsageError& error) {
    const std::string& about = error.Topic().empty() ? topic : error.Topic();
    err << kProgramName << ": " << error.what() << "\n"
        << "Try '" << kProgramName << (about.empty() ? "" : " " + about) << " --help'.\n";
    return kExitBadCommandLine;
  } catch (const DataProblem& problem) {
    err << kProgramName << ": " << problem.what() << "\n";
    return kExitDataProblem;
  } catch (const platform::DoorError& error) {
    err << kProgramName << ": " << platform::ErrorText(error.Number()) << " (error "
        << error.Number() << ")";
    if (!error.Detail().empty()) err << ": " << error.Detail();
    err << "\n";
    return kExitFileFailure;
  } catch (const std::bad_alloc&) {
    err << kProgramName << ": out of memory\n";
    return kExitFileFailure;
  }
}

}  // namespace marlo::sysop
