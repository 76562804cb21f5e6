// MARLO.LGS, the league exchange's own state beside the door's files (marlo-sysop only):
// - the last packet this BBS made, so the next one is newer (a later time, or the same time and
//   a higher sequence number);
// - the newest packet taken from each other BBS, so an older packet that arrives late changes no
//   standings entry and delivers no note (its notes are in the newer packet, or were delivered);
// - the notes stored from other BBSes whose senders may still send them: each is acknowledged in
//   every packet this BBS makes until the sender's packets show it has taken one made after the
//   note was stored (its echo of this BBS is newer), or until the note is older than any note a
//   receiver takes.
//
// A text file of CR LF lines:
//   MARLO LEAGUE 2
//   EXPORTED <YYYYMMDDHHMMSS> <sequence>
//   NEWEST <YYYYMMDDHHMMSS> <sequence> <BBS name>                    one per BBS
//   SEEN <note id> <day sent> <YYYYMMDDHHMMSS> <sequence> <BBS name>  one per note; the time and
//                                       sequence are those of this BBS's last packet before it
// Lines it does not know are skipped, so a damaged line costs that line only. The first
// version's lines (EXPORTED with a number alone, MONTH, SEEN of a packet) are read as far as they
// still mean something.
//
// The state may be lost or put back from an old backup without losing or doubling a note: notes
// wait in their sender's MARLO.MSG until acknowledged, and a note stored here carries its
// identity in MARLO.MSG too, where the import looks before it stores one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "sysop/league_packet.h"

namespace marlo::sysop {

inline constexpr char kLeagueStateFileName[] = "MARLO.LGS";

struct SeenNote {
  std::int32_t SentDay = 0;  // the day the note was written (league_calendar.h)
  PacketMark After;          // this BBS's last packet before the note was stored (no BBS name)
  std::string FromBbs;       // the sender as the packet named it
  bool operator==(const SeenNote&) const = default;
};

struct LeagueState {
  PacketMark Exported;  // this BBS's last packet: Time empty before the first
  std::string Month;    // "YYYYMM" of the last import, from a state of the first version
  std::map<std::string, PacketMark> Newest;                        // by BbsKey
  std::map<NoteKey, SeenNote> Seen;  // by (BbsKey of sender, note id)

  bool operator==(const LeagueState&) const = default;
};

LeagueState ParseLeagueState(std::string_view text);
std::string FormatLeagueState(const LeagueState& state);

}  // namespace marlo::sysop
