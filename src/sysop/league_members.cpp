#include "sysop/league_members.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text_field.h"
#include "sysop/exit_status.h"
#include "sysop/league_packet.h"
#include "sysop/locked_file.h"

namespace marlo::sysop {
namespace {

[[noreturn]] void RefuseLine(std::size_t number, const std::string& why) {
  RaiseDataProblem(std::string(kMembersFileName) + " line " + std::to_string(number) + ": " + why);
}

// The members in the file held.
std::vector<LeagueMember> MembersIn(const LockedFile& file) {
  return ParseMembers(platform::TextOf(ReadAllBytes(file.File)));
}

// Where the member of that name is, or members.size().
std::size_t MemberIndex(std::span<const LeagueMember> members, std::string_view bbs) {
  const std::string_view name = platform::Trim(bbs);
  std::size_t k = 0;
  while (k < members.size() && !SameBbs(members[k].Bbs, name)) ++k;
  return k;
}

void WriteMembers(LockedFile& file, std::span<const LeagueMember> members) {
  platform::ReplaceFile(file.File.Path(), FormatMembers(members),
                        platform::InPlaceRewrite::Allowed, &file.File);
}

}  // namespace

void CheckMemberName(std::string_view bbs) {
  const std::string_view name = platform::Trim(bbs);
  if (name.empty()) RaiseUsageError("a BBS name is empty");
  if (name.size() > kMaxBbsNameLength) {
    RaiseUsageError("a BBS name holds at most 35 characters, as packets hold it: " +
                    std::string(name));
  }
  if (platform::HasControlCharacters(name)) RaiseUsageError("a BBS name holds no control characters");
}

std::vector<LeagueMember> ParseMembers(std::string_view text) {
  std::vector<LeagueMember> members;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::string_view line = platform::Trim(platform::TakeLine(text));
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::optional<PublicKey> key = ParsePublicKey(line.substr(0, blank));
    if (!key) RefuseLine(number, "no public key (\"ed25519:\" and 44 characters of base64)");
    if (blank == std::string_view::npos) RefuseLine(number, "no BBS name after the key");
    LeagueMember member{std::string(platform::Trim(line.substr(blank))), *key};
    if (member.Bbs.size() > kMaxBbsNameLength || platform::HasControlCharacters(member.Bbs)) {
      RefuseLine(number, "a BBS name of 1 to 35 characters without control characters");
    }
    if (FindMember(members, member.Bbs) != nullptr) {
      RefuseLine(number, member.Bbs + " is there twice");
    }
    if (members.size() == kMaxMembers) RefuseLine(number, "more than 1000 members");
    members.push_back(std::move(member));
  }
  return members;
}

std::string MemberLine(const LeagueMember& member) {
  return PublicKeyText(member.Key) + " " + member.Bbs;
}

std::string FormatMembers(std::span<const LeagueMember> members) {
  std::string text =
      "# MARLO POKER league members: one BBS a line, its public key, then its name.\n";
  for (const LeagueMember& member : members) text += MemberLine(member) + "\n";
  return text;
}

const LeagueMember* FindMember(std::span<const LeagueMember> members, std::string_view bbs) {
  const std::size_t k = MemberIndex(members, bbs);
  return k == members.size() ? nullptr : &members[k];
}

std::vector<LeagueMember> ReadMembers() {
  if (!platform::FileExists(kMembersFileName)) return {};
  return MembersIn(OpenLocked(kMembersFileName, platform::LockKind::Shared));
}

MemberChange AddMember(std::string_view bbs, const PublicKey& key) {
  CheckMemberName(bbs);
  LockedFile file = OpenLocked(kMembersFileName, platform::LockKind::Exclusive);
  std::vector<LeagueMember> members = MembersIn(file);
  MemberChange change = MemberChange::kAdded;
  const std::string name(platform::Trim(bbs));
  if (const std::size_t k = MemberIndex(members, name); k < members.size()) {
    LeagueMember* const known = &members[k];
    if (known->Key == key && known->Bbs == name) return MemberChange::kUnchanged;
    change = known->Key == key ? MemberChange::kUnchanged : MemberChange::kReplaced;
    *known = {name, key};
  } else {
    if (members.size() == kMaxMembers) {
      RaiseDataProblem("a league holds at most 1000 members");
    }
    members.push_back({name, key});
  }
  WriteMembers(file, members);
  return change;
}

bool RemoveMember(std::string_view bbs) {
  if (!platform::FileExists(kMembersFileName)) return false;
  LockedFile file = OpenLocked(kMembersFileName, platform::LockKind::Exclusive);
  std::vector<LeagueMember> members = MembersIn(file);
  const std::size_t k = MemberIndex(members, bbs);
  if (k == members.size()) return false;
  members.erase(members.begin() + static_cast<std::ptrdiff_t>(k));
  WriteMembers(file, members);
  return true;
}

}  // namespace marlo::sysop
