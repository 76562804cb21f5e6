// MARLO.LGS, the league's own state beside the door's files: the last packet this BBS made,
// the month of the last import, the newest packet taken from each other BBS, and every packet
// whose notes have been delivered, so a packet that arrives again delivers nothing twice.
//
// A text file of CR LF lines:
//   MARLO LEAGUE 1
//   EXPORTED <sequence>
//   MONTH <YYYYMM>
//   NEWEST <YYYYMMDDHHMMSS> <sequence> <BBS name>   one per BBS
//   SEEN <sequence> <BBS name>                      one per packet imported
// Lines it does not know are skipped, so a damaged line costs that line only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace marlo::sysop {

inline constexpr char kLeagueStateFileName[] = "MARLO.LGS";

struct PacketMark {
  std::string Time;  // "YYYYMMDDHHMMSS"
  std::int32_t Sequence = 0;
  std::string Bbs;  // as the packet names it

  // Newer: a later time, or the same time and a higher sequence number.
  bool NewerThan(const PacketMark& other) const {
    return Time != other.Time ? Time > other.Time : Sequence > other.Sequence;
  }
};

struct LeagueState {
  std::int32_t Exported = 0;  // sequence number of the last packet this BBS made
  std::string Month;          // "YYYYMM" of the last import; empty before the first
  // Keyed by BbsKey.
  std::map<std::string, PacketMark> Newest;
  std::set<std::pair<std::string, std::int32_t>> Seen;  // (BbsKey, sequence)

  bool operator==(const LeagueState&) const = default;
};

// The key a BBS is known by: its name as a standings entry holds it (35 characters), without
// trailing blanks, upper-cased.
std::string BbsKey(std::string_view bbsName);

LeagueState ParseLeagueState(std::string_view text);
std::string FormatLeagueState(const LeagueState& state);

inline bool operator==(const PacketMark& a, const PacketMark& b) {
  return a.Time == b.Time && a.Sequence == b.Sequence && a.Bbs == b.Bbs;
}

}  // namespace marlo::sysop
