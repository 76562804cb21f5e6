#include "sysop/league_packet.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/new_note.h"
#include "platform/error.h"
#include "sysop/league_fixture.h"

namespace marlo::sysop {
namespace {

using platform::Byte;

const SigningKey& BoardAKey() {
  static const SigningKey key = TestKey(1);
  return key;
}

std::vector<LeagueMember> Members() {
  return {{"Board A", BoardAKey().Public()}, {"Board B", TestKey(2).Public()}};
}

records::InterBbsEntry Entry(const std::string& name, double score) {
  records::InterBbsEntry e;
  e.Bbs = "Board A";
  e.Name = name;
  e.Score = score;
  e.Date = "02-14";
  e.Plays = "    3";
  return e;
}

messages::MessageRecord Note(const std::string& id) {
  messages::MessageRecord note = messages::NewNote({.ToName = "CAROL",
                                                    .ToBbs = "Board B",
                                                    .Subject = "HI",
                                                    .FromPlayerName = "ANN",
                                                    .FromBbs = "Board A",
                                                    .SentDate = "02-15-1996"},
                                                   "See you at the table");
  note.Reserved = id;
  return note;
}

LeaguePacket Packet() {
  LeaguePacket p;
  p.Bbs = "Board A";
  p.Time = "19960215140509";
  p.Sequence = 7;
  p.Entries = {Entry("ANN", 120), Entry("BOB", 0)};
  p.Notes = {Note("#0123456789ABCD")};
  p.Acks = {{"Board B", "#ZZZZZZZZZZZZZZ"}};
  p.Echoes = {{"19960214230000", 4, "Board B"}};
  return p;
}

std::string RefusalOf(const std::vector<Byte>& bytes) {
  try {
    OpenPacket(bytes, Members());
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kBadFileMode);
    return error.Detail();
  }
  return "accepted";
}

TEST(LeaguePacketTest, ASignedPacketReadsBackAsItWasWritten) {
  const LeaguePacket sent = Packet();
  const std::vector<Byte> bytes = EncodePacket(sent, BoardAKey());
  ASSERT_EQ(bytes.size(), 128u + 2 * 251 + 991 + 50 + 53 + 64);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "MARLOPKT");
  const LeaguePacket got = OpenPacket(bytes, Members());
  EXPECT_EQ(got.Mark(), sent.Mark());
  ASSERT_EQ(got.Entries.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(records::EncodeInterBbsEntry(got.Entries[k]),
              records::EncodeInterBbsEntry(sent.Entries[k]));
  }
  ASSERT_EQ(got.Notes.size(), 1u);
  EXPECT_EQ(messages::EncodeMessageRecord(got.Notes[0]),
            messages::EncodeMessageRecord(sent.Notes[0]));
  EXPECT_EQ(got.Acks, sent.Acks);
  EXPECT_EQ(got.Echoes, sent.Echoes);
  const LeaguePacket empty{"Board A", "19960215140509", 1, {}, {}, {}, {}};
  EXPECT_EQ(OpenPacket(EncodePacket(empty, BoardAKey()), Members()).Entries.size(), 0u);
}

// The frame: what is wrong with a packet's bytes is found before anything reads its body, and
// the signature is checked against the members file before any value is used.
TEST(LeaguePacketTest, AFaultyOrForgedPacketIsRefusedWithItsReason) {
  const std::vector<Byte> good = EncodePacket(Packet(), BoardAKey());
  using Change = std::function<void(std::vector<Byte>&)>;
  const struct {
    const char* What;
    Change Damage;
    const char* Reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "cut short"},
      {"half a header", [](auto& b) { b.resize(40); }, "cut short"},
      {"cut in a note", [](auto& b) { b.resize(b.size() - 300); }, "cut short"},
      {"padded", [](auto& b) { b.push_back(0); }, "longer than its counts"},
      {"another file", [](auto& b) { b[0] = 'X'; }, "not a MARLO POKER league packet"},
      {"version 1, unsigned", [](auto& b) { b[8] = 1; },
       "format version 1 is the unsigned packet of an older marlo-sysop (Board A); the league "
       "takes only signed packets"},
      {"version 3", [](auto& b) { b[8] = 3; }, "version 3"},
      {"a byte changed", [](auto& b) { b[200] ^= 1; }, "changed after it was made"},
      {"signature changed", [](auto& b) { b.back() ^= 1; }, "its signature does not match"},
      {"counts out of bounds", [](auto& b) { b[66] = 0x7F; }, "out of bounds"},
      {"negative count", [](auto& b) { b[78] = 0xFF; }, "out of bounds"},
      {"the time in the header changed", [](auto& b) { b[58] ^= 1; },
       "changed after it was made (damaged on the way or tampered with), or not signed by Board "
       "A's key: its signature does not match"},
      {"a spare byte set", [](auto& b) { b[72] = 1; }, "its signature does not match"},
  };
  for (const auto& c : cases) {
    std::vector<Byte> bytes = good;
    c.Damage(bytes);
    const std::string reason = RefusalOf(bytes);
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.What << ": " << reason;
  }

  // Made by Board B in Board A's name, and by a stranger.
  const SigningKey boardB = TestKey(2);
  EXPECT_NE(RefusalOf(EncodePacket(Packet(), boardB)).find("not signed with Board A's key as "
                                                           "MARLO.LGM holds it"),
            std::string::npos);
  LeaguePacket stranger = Packet();
  stranger.Bbs = "Board Z";
  stranger.Entries.clear();
  stranger.Notes.clear();
  EXPECT_NE(RefusalOf(EncodePacket(stranger, TestKey(9)))
                .find("Board Z is not a member of the league here (not in MARLO.LGM)"),
            std::string::npos);
}

// The body: values no game makes are refused even in a packet its own BBS signed.
TEST(LeaguePacketTest, ValuesNoGameMakesAreRefused) {
  using Change = std::function<void(LeaguePacket&)>;
  const struct {
    const char* What;
    Change Alter;
    const char* Reason;
  } cases[] = {
      {"month 13", [](auto& p) { p.Time = "19961315140509"; }, "bad time"},
      {"31 February", [](auto& p) { p.Time = "19960231140509"; }, "bad time"},
      {"29 February of a year without one", [](auto& p) { p.Time = "19970229140509"; },
       "bad time"},
      {"hour 24", [](auto& p) { p.Time = "19960215240509"; }, "bad time"},
      {"sequence 0", [](auto& p) { p.Sequence = 0; }, "sequence"},
      {"entry of another BBS", [](auto& p) { p.Entries[1].Bbs = "Board Z"; },
       "entry 2 belongs to another BBS (Board Z)"},
      {"negative score", [](auto& p) { p.Entries[0].Score = -1; }, "entry 1 has a score"},
      {"score wider than the column", [](auto& p) { p.Entries[0].Score = 1000000; },
       "entry 1 has a score no game makes"},
      {"huge score", [](auto& p) { p.Entries[0].Score = 1e308; }, "entry 1 has a score"},
      {"score not a number",
       [](auto& p) { p.Entries[0].Score = std::numeric_limits<double>::quiet_NaN(); },
       "entry 1 has a score"},
      {"part of a point", [](auto& p) { p.Entries[0].Score = 10.5; }, "entry 1 has a score"},
      {"entry dated 30 February", [](auto& p) { p.Entries[0].Date = "02-30"; },
       "entry 1 has no real date"},
      {"play count below 0", [](auto& p) { p.Entries[0].Plays = "   -1"; },
       "entry 1 has a play count below 0"},
      {"play count no number", [](auto& p) { p.Entries[0].Plays = "  1x3"; },
       "entry 1 has a play count"},
      {"entry without a name", [](auto& p) { p.Entries[0].Name = ""; }, "has no player name"},
      {"note already read", [](auto& p) { p.Notes[0].Status = messages::kNoteRead; },
       "note 1 is not a live note"},
      {"note from elsewhere", [](auto& p) { p.Notes[0].FromBbs = "Board Q"; },
       "note 1 is not from Board A"},
      {"note without identity", [](auto& p) { p.Notes[0].Reserved = std::string(15, ' '); },
       "note 1 has no identity"},
      {"note dated 31 February", [](auto& p) { p.Notes[0].SentDate = "02-31-1996"; },
       "note 1 has no real date"},
      {"note dated after its packet", [](auto& p) { p.Notes[0].SentDate = "02-17-1996"; },
       "note 1 is dated after its packet"},
      {"note twice", [](auto& p) { p.Notes.push_back(p.Notes[0]); }, "note 2 is there twice"},
      {"note to nobody", [](auto& p) { p.Notes[0].ToName = ""; }, "note 1 has no recipient"},
      {"acknowledgement of no note", [](auto& p) { p.Acks[0].NoteId = "#lowercase12345"; },
       "acknowledgement 1 names no note"},
      {"echo of no packet", [](auto& p) { p.Echoes[0].Time = "1996"; }, "echo 1 names no packet"},
  };
  for (const auto& c : cases) {
    LeaguePacket packet = Packet();
    c.Alter(packet);
    const std::string reason = RefusalOf(EncodePacket(packet, BoardAKey()));
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.What << ": " << reason;
  }
  // The day after its packet is still a note's date: clocks of two time zones.
  LeaguePacket packet = Packet();
  packet.Notes[0].SentDate = "02-16-1996";
  EXPECT_EQ(RefusalOf(EncodePacket(packet, BoardAKey())), "accepted");
  packet.Entries[0].Score = 999999;
  packet.Entries[0].Date = "02-29";
  EXPECT_EQ(RefusalOf(EncodePacket(packet, BoardAKey())), "accepted");
}

// Texts from another BBS reach callers' screens: no control character survives the reading.
TEST(LeaguePacketTest, ControlCharactersInTextsAreBlanked) {
  LeaguePacket p = Packet();
  p.Entries = {Entry("ANN\x1B[2J", 5)};
  p.Notes[0].Subject = "HI\x07\x7F";
  p.Notes[0].Text[0] = "line\r\nbreak";
  const LeaguePacket got = OpenPacket(EncodePacket(p, BoardAKey()), Members());
  EXPECT_EQ(got.Entries[0].Name.substr(0, 7), "ANN [2J");
  EXPECT_EQ(got.Notes[0].Subject.substr(0, 4), "HI  ");
  EXPECT_EQ(got.Notes[0].Text[0].substr(0, 11), "line  break");
}

}  // namespace
}  // namespace marlo::sysop
