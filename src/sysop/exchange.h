// The league exchange between BBSes that run the door: a signed packet of this BBS's standings
// entries, its notes waiting for other BBSes and its acknowledgements, made for the others; and
// the packets of the others taken in. Packets are plain files; any file transport of BBS
// networks carries them, and may lose, double, delay or reorder them: nothing is lost or doubled.
//
// Every step writes so that a process killed at any moment, or a full or failing disk, loses
// nothing and doubles nothing, and the next run finishes or repeats the work:
// - export: the notes' identities reach the disk in MARLO.MSG first; then the packet appears
//   whole (a temporary file renamed into place); then MARLO.LGS counts it. Killed before the
//   last step, the next export makes a packet with the same number and a later time, which
//   holds the same notes: their receivers store each once.
// - import: MARLO.ISC is replaced in one step (the month of the import in its header, so the
//   turn of the month happens once); then the notes go into MARLO.MSG in one pass, each only if
//   its identity is not there yet; then MARLO.T10; then MARLO.LGS. Run again after a kill, the
//   same packets give the same standings and store no note twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sysop/door_setup.h"

namespace marlo::sysop {

struct ExportReport {
  std::string Path;                // the packet made
  std::vector<std::string> Lines;  // what it holds and what went, one thing a line
};

// Makes a packet in `directory` (made when missing). With inter-BBS standings on (line 32) this
// BBS's players are first copied into MARLO.ISC as the door does at a game start. The packet
// holds this BBS's entries of MARLO.ISC, the notes of MARLO.MSG waiting for other BBSes (they
// stay there until acknowledged), the acknowledgements this BBS owes and what it has taken from
// each BBS. It is signed with this BBS's key, made in MARLO.KEY on first use.
ExportReport ExportPacket(const std::string& directory, const DoorSetup& setup);

struct ImportReport {
  std::vector<std::string> Lines;    // one per packet, what became of it; then notes and limits
  std::vector<std::string> Refused;     // one per packet refused, with the reason
  std::vector<std::string> Unreadable;  // one per file that could not be read, with the error
};

// Takes packets in, in any number and order, the same packet any number of times. Each is read
// and checked whole first (league_packet.h): one that is damaged, not signed by the key the
// members file holds for its BBS, dated more than a day ahead of this BBS's clock, or that claims
// to come from this BBS is refused and changes nothing. The rest are merged (league_merge.h,
// league_notes.h) in one hold of MARLO.ISC and one pass under one hold of MARLO.MSG (a batch of
// many large packets a part at a time, each part so).
ImportReport ImportPackets(const std::vector<std::string>& files, const DoorSetup& setup);

// The name a packet gets: "marlo-" + the BBS's letters and digits (at most 20) + "-" + the
// sequence number in six digits + ".mpk".
std::string PacketFileName(const std::string& bbsName, std::int32_t sequence);

}  // namespace marlo::sysop
