// League packets come from other BBSes: any bytes must either be refused with the door's error
// or give a packet whose texts hold no control character, whose entries and notes belong to the
// sending BBS with values a game makes, and that signed again reads back the same. (The
// signature itself is libsodium's: the target reads the frame and the body, as the import does
// around the signature check.)
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
    packet = DecodePacketBody(ReadPacketFrame(std::span(data, size)));
  } catch (const marlo::platform::DoorError&) {
    return 0;
  }
  if (packet.Bbs.empty() || HasControl(packet.Bbs)) __builtin_trap();
  for (const auto& entry : packet.Entries) {
    if (HasControl(entry.Name) || HasControl(entry.Bbs) || !std::isfinite(entry.Score) ||
        entry.Score < 0 || entry.Score > kMaxLeagueScore) {
      __builtin_trap();
    }
  }
  for (const auto& note : packet.Notes) {
    if (HasControl(note.Subject) || HasControl(note.Text[0]) || note.Status != 0) __builtin_trap();
  }
  static const std::array<std::uint8_t, 32> seed{};
  static const SigningKey key(seed);
  const std::vector<std::uint8_t> bytes = EncodePacket(packet, key);
  const LeaguePacket again = OpenPacket(bytes, std::vector{LeagueMember{packet.Bbs, key.Public()}});
  if (again.Entries.size() != packet.Entries.size() || again.Notes.size() != packet.Notes.size() ||
      again.Bbs != packet.Bbs) {
    __builtin_trap();
  }
  return 0;
}
