#include "sysop/league_packet.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/new_note.h"
#include "platform/error.h"
#include "sysop/crc32.h"

namespace marlo::sysop {
namespace {

using platform::Byte;

records::InterBbsEntry Entry(const std::string& name, double score) {
  records::InterBbsEntry e;
  e.Bbs = "Board A";
  e.Name = name;
  e.Score = score;
  e.Date = "02-14";
  e.Plays = "    3";
  return e;
}

LeaguePacket Packet() {
  LeaguePacket p;
  p.Bbs = "Board A";
  p.Time = "19960215140509";
  p.Sequence = 7;
  p.Entries = {Entry("ANN", 120), Entry("BOB", 0)};
  p.Notes = {messages::NewNote({.ToName = "CAROL",
                                .ToBbs = "Board B",
                                .Subject = "HI",
                                .FromPlayerName = "ANN",
                                .FromBbs = "Board A",
                                .SentDate = "02-15-1996"},
                               "See you at the table")};
  return p;
}

// The packet's check sum made right again after a change, so the checks behind it are reached.
void Reseal(std::vector<Byte>& bytes) {
  for (std::size_t k = 71; k < 75; ++k) bytes[k] = 0;
  const std::uint32_t crc = Crc32(bytes);
  for (std::size_t k = 0; k < 4; ++k) bytes[71 + k] = static_cast<Byte>(crc >> (8 * k));
}

std::string RefusalOf(const std::vector<Byte>& bytes) {
  try {
    DecodePacket(bytes);
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kBadFileMode);
    return error.Detail();
  }
  return "accepted";
}

TEST(LeaguePacketTest, APacketReadsBackAsItWasWritten) {
  const LeaguePacket sent = Packet();
  const std::vector<Byte> bytes = EncodePacket(sent);
  ASSERT_EQ(bytes.size(), 80u + 2 * 251 + 991);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "MARLOPKT");
  const LeaguePacket got = DecodePacket(bytes);
  EXPECT_EQ(got.Bbs, "Board A");
  EXPECT_EQ(got.Time, sent.Time);
  EXPECT_EQ(got.Sequence, 7);
  ASSERT_EQ(got.Entries.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(records::EncodeInterBbsEntry(got.Entries[k]),
              records::EncodeInterBbsEntry(sent.Entries[k]));
  }
  ASSERT_EQ(got.Notes.size(), 1u);
  EXPECT_EQ(messages::EncodeMessageRecord(got.Notes[0]),
            messages::EncodeMessageRecord(sent.Notes[0]));
  EXPECT_EQ(
      DecodePacket(EncodePacket(LeaguePacket{"Empty", "19960215140509", 1, {}, {}})).Entries.size(),
      0u);
}

TEST(LeaguePacketTest, AFaultyPacketIsRefusedWhole) {
  const std::vector<Byte> good = EncodePacket(Packet());
  using Change = std::function<void(std::vector<Byte>&)>;
  const struct {
    const char* What;
    Change Damage;
    bool Reseal;
    const char* Reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, false, "cut short"},
      {"half a header", [](auto& b) { b.resize(40); }, false, "cut short"},
      {"cut in a note", [](auto& b) { b.resize(b.size() - 100); }, false, "cut short"},
      {"cut in an entry", [](auto& b) { b.resize(80 + 251 + 10); }, false, "cut short"},
      {"padded", [](auto& b) { b.push_back(0); }, false, "longer than its counts"},
      {"another file", [](auto& b) { b[0] = 'X'; }, false, "not a MARLO POKER league packet"},
      {"version 2", [](auto& b) { b[8] = 2; }, true, "version 2"},
      {"a byte changed", [](auto& b) { b[200] ^= 1; }, false, "check sum"},
      {"counts out of bounds", [](auto& b) { b[66] = 0x7F; }, true, "out of bounds"},
      {"negative count", [](auto& b) { b[70] = 0xFF; }, true, "out of bounds"},
      {"blank BBS", [](auto& b) { std::fill(b.begin() + 10, b.begin() + 45, ' '); }, true,
       "no BBS name"},
      {"month 13",
       [](auto& b) {
         b[49] = '1';
         b[50] = '3';
       },
       true, "bad time"},
      {"sequence 0", [](auto& b) { std::fill(b.begin() + 59, b.begin() + 63, 0); }, true,
       "sequence"},
      {"entry of another BBS", [](auto& b) { b[80 + 251 + 6] = 'Z'; }, true,
       "entry 2 belongs to another BBS"},
      {"negative score", [](auto& b) { b[80 + 60 + 7] = 0xC0; }, true, "entry 1 has a bad score"},
      {"NaN score", [](auto& b) { std::fill(b.begin() + 80 + 60, b.begin() + 80 + 68, 0xFF); },
       true, "bad score"},
      {"note already read", [](auto& b) { b[80 + 2 * 251] = 1; }, true, "not a live note"},
      {"note from elsewhere", [](auto& b) { b[80 + 2 * 251 + 62] = 'Q'; }, true, "not a live note"},
  };
  for (const auto& c : cases) {
    std::vector<Byte> bytes = good;
    c.Damage(bytes);
    if (c.Reseal) Reseal(bytes);
    const std::string reason = RefusalOf(bytes);
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.What << ": " << reason;
  }
}

// Texts from another BBS reach callers' screens: no control character survives the reading.
TEST(LeaguePacketTest, ControlCharactersInTextsAreBlanked) {
  LeaguePacket p = Packet();
  p.Bbs =
      "Board\x1B"
      "A";
  p.Entries = {Entry("ANN\x1B[2J", 5)};
  p.Entries[0].Bbs = p.Bbs;
  p.Notes[0].FromBbs = p.Bbs;
  p.Notes[0].Subject = "HI\x07\x7F";
  p.Notes[0].Text[0] = "line\r\nbreak";
  const LeaguePacket got = DecodePacket(EncodePacket(p));
  EXPECT_EQ(got.Bbs, "Board A");
  EXPECT_EQ(got.Entries[0].Name.substr(0, 7), "ANN [2J");
  EXPECT_EQ(got.Entries[0].Bbs.substr(0, 7), "Board A");
  EXPECT_EQ(got.Notes[0].Subject.substr(0, 4), "HI  ");
  EXPECT_EQ(got.Notes[0].Text[0].substr(0, 11), "line  break");
}

TEST(LeaguePacketTest, Crc32KnownValue) {
  const std::string text = "123456789";
  EXPECT_EQ(Crc32(std::span(reinterpret_cast<const Byte*>(text.data()), text.size())), 0xCBF43926u);
}

}  // namespace
}  // namespace marlo::sysop
