// The league exchange between BBSes that run the door: a packet of this BBS's standings entries
// and its notes to players elsewhere made for the other BBSes, and the packets of the others
// taken in. Packets are plain files; any file transport of BBS networks carries them.
#pragma once

#include <string>
#include <vector>

#include "sysop/door_setup.h"

namespace marlo::sysop {

// Makes a packet in `directory` and returns its path. With inter-BBS standings on (line 32) this
// BBS's players are first copied into MARLO.ISC as the door does at a game start. The packet
// holds this BBS's entries of MARLO.ISC and the live notes of MARLO.MSG addressed to another
// BBS; those notes leave MARLO.MSG (their slots are freed) once the packet is in place.
std::string ExportPacket(const std::string& directory, const DoorSetup& setup);

struct ImportReport {
  std::vector<std::string> Lines;    // one per packet, what became of it
  std::vector<std::string> Refused;  // one per packet refused, with the reason
};

// Takes packets in: each is read and checked whole first, and a packet that is damaged, cut, or
// claims to come from this BBS is refused and changes nothing. The rest are merged (see
// MergeLeague) under the locks of MARLO.LGS, MARLO.ISC and MARLO.MSG; MARLO.T10 is written
// afterwards.
ImportReport ImportPackets(const std::vector<std::string>& files, const DoorSetup& setup);

// The name a packet gets: "marlo-" + the BBS's letters and digits (at most 20) + "-" + the
// sequence number in six digits + ".mpk".
std::string PacketFileName(const std::string& bbsName, std::int32_t sequence);

}  // namespace marlo::sysop
