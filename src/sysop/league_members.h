// The league's members as this BBS knows them: MARLO.LGM in the door's folder, a plain text file
// of one BBS a line, its public key then its name:
//
//   ed25519:<44 characters of base64> <BBS name>
//
// the same line `marlo-sysop key` prints for a BBS. Blank lines and lines that start with '#'
// are comments. A packet is taken only from a BBS of this file, signed by the key it gives. A line
// that is none of these makes the whole file refused (a DataProblem naming the line): a members
// file is read as it was meant or not at all.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sysop/league_keys.h"

namespace marlo::sysop {

inline constexpr char kMembersFileName[] = "MARLO.LGM";
inline constexpr std::size_t kMaxMembers = 1000;
inline constexpr std::size_t kMaxBbsNameLength = 35;  // as packets and standings entries hold it

struct LeagueMember {
  std::string Bbs;  // as written, without blanks at either end
  PublicKey Key{};
};

std::vector<LeagueMember> ParseMembers(std::string_view text);
std::string FormatMembers(std::span<const LeagueMember> members);
// "ed25519:<key> <name>"
std::string MemberLine(const LeagueMember& member);
// The member of that name (compared as BbsKey compares), or none.
const LeagueMember* FindMember(std::span<const LeagueMember> members, std::string_view bbs);

// A BBS name a member may have: 1 to 35 characters, no control character. Raises a UsageError
// with why not.
void CheckMemberName(std::string_view bbs);

// MARLO.LGM of the working directory; none when there is no file.
std::vector<LeagueMember> ReadMembers();

enum class MemberChange { kAdded, kReplaced, kUnchanged };
// Adds the BBS with its key, or gives it this key in place of the one it had.
MemberChange AddMember(std::string_view bbs, const PublicKey& key);
// Removes the BBS; false when it was not a member.
bool RemoveMember(std::string_view bbs);

}  // namespace marlo::sysop
