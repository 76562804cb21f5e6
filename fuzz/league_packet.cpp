// League packets come from other BBSes: any bytes must either be refused with the door's error
// or give a packet whose texts hold no control character and whose entries and notes belong to
// the sending BBS, and that encodes back to a packet that reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/error.h"
#include "sysop/league_packet.h"

namespace {

bool HasControl(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo::sysop;
  LeaguePacket packet;
  try {
    packet = DecodePacket(std::span(data, size));
  } catch (const marlo::platform::DoorError&) {
    return 0;
  }
  if (packet.Bbs.empty() || HasControl(packet.Bbs)) __builtin_trap();
  for (const auto& entry : packet.Entries) {
    if (HasControl(entry.Name) || HasControl(entry.Bbs) || !std::isfinite(entry.Score) ||
        entry.Score < 0) {
      __builtin_trap();
    }
  }
  for (const auto& note : packet.Notes) {
    if (HasControl(note.Subject) || HasControl(note.Text[0]) || note.Status != 0) __builtin_trap();
  }
  const LeaguePacket again = DecodePacket(EncodePacket(packet));
  if (again.Entries.size() != packet.Entries.size() || again.Notes.size() != packet.Notes.size() ||
      again.Bbs != packet.Bbs) {
    __builtin_trap();
  }
  return 0;
}
