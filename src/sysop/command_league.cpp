// marlo-sysop key, members add / list / remove: this BBS's signing key and the league's members.
#include <string>

#include "platform/text_field.h"
#include "sysop/command_help.h"
#include "sysop/commands.h"
#include "sysop/door_setup.h"
#include "sysop/exit_status.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/listings.h"

namespace marlo::sysop {
namespace {

std::string BbsNameOf(const Invocation& run) {
  const std::string name = ReadDoorSetup(*run.Value("--config")).BbsName;
  if (name.empty()) RaiseDataProblem("the configuration file names no BBS (line 2)");
  return std::string(platform::TrimRight(name.substr(0, kMaxBbsNameLength)));
}

}  // namespace

int RunKey(const Invocation& run) {
  const std::string bbs = BbsNameOf(run);
  bool made = false;
  const SigningKey key = run.Has("--new") ? ReplaceSigningKey() : LoadSigningKey(&made);
  if (run.Has("--new")) {
    run.Err << kProgramName << ": made a new key in " << kKeyFileName << " (the old one is "
            << kOldKeyFileName << "); hand the line below to the league\n";
  } else if (made) {
    run.Err << kProgramName << ": made this BBS's key in " << kKeyFileName
            << "; hand the line below to the league\n";
  }
  run.Out << MemberLine({bbs, key.Public()}) << "\n";
  return kExitDone;
}

int RunMembersAdd(const Invocation& run) {
  CheckMemberName(run.Operands[0]);
  const std::optional<PublicKey> key = ParsePublicKey(run.Operands[1]);
  if (!key) {
    RaiseUsageError("a key is \"ed25519:\" and 44 characters of base64, as `marlo-sysop key` "
                    "prints it, not \"" + run.Operands[1] + "\"");
  }
  const std::string name(platform::Trim(run.Operands[0]));
  switch (AddMember(name, *key)) {
    case MemberChange::kAdded:
      run.Out << name << " added to " << kMembersFileName << "\n";
      break;
    case MemberChange::kReplaced:
      run.Out << name << ": key replaced in " << kMembersFileName << "\n";
      break;
    case MemberChange::kUnchanged:
      run.Out << name << " is a member with this key already\n";
      break;
  }
  return kExitDone;
}

int RunMembersList(const Invocation& run) {
  std::vector<MemberRow> rows;
  for (const LeagueMember& member : ReadMembers()) {
    rows.push_back({member.Bbs, PublicKeyText(member.Key)});
  }
  run.Out << (run.Has("--json") ? MembersJson(rows) : MembersText(rows));
  return kExitDone;
}

int RunMembersRemove(const Invocation& run) {
  if (!RemoveMember(run.Operands[0])) {
    RaiseDataProblem(run.Operands[0] + " is not a member in " + kMembersFileName);
  }
  run.Out << std::string(platform::Trim(run.Operands[0])) << " removed from " << kMembersFileName
          << "\n";
  return kExitDone;
}

}  // namespace marlo::sysop
