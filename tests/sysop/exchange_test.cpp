// The league exchange between board folders, as marlo-sysop runs it: signed packets, notes
// delivered once and acknowledged, refusals that change nothing, limits reported, and an import
// while nodes play on the same folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "door/framework_state.h"
#include "messages/store/message_file.h"
#include "messages/store/new_note.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/text_field.h"
#include "records/game_start.h"
#include "records/interbbs_file.h"
#include "records/posting_pass.h"
#include "support/nodes_at_once.h"
#include "sysop/door_files.h"
#include "sysop/exchange.h"
#include "sysop/league_notes.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"
#include "sysop/league_fixture.h"

namespace marlo::sysop {
namespace {

class ExchangeTest : public LeagueTest {
 protected:
  // Every file an import may change, to see that a refused packet changed nothing.
  static std::string DoorFiles() {
    return Read("MARLO.ISC") + "|" + Read("MARLO.MSG") + "|" + Read("MARLO.T10") + "|" +
           Read("MARLO.LGS");
  }
};

std::string FirstLine(const SysopRun& run) {
  EXPECT_EQ(run.Status, 0) << run.Err;
  return run.Out.substr(0, run.Out.find('\n'));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST_F(ExchangeTest, TwoBoardsExchangeStandingsAndNotesUntilAcknowledged) {
  MakeBoards({"Board A", "Board B"});
  In("Board A", [&] {
    WritePlayers({Player("ANN", 120, "02-15-96")});
    WriteNotes({Note("ANN", "Board A", "CAROL", "Board B", "Your move"),
                Note("ANN", "Board A", "AL", "Board A", "Stays here")});
  });
  In("Board B", [&] { WritePlayers({Player("CAROL", 300, "02-14-96")}); });

  const std::string fromA = In("Board A", [] {
    return FirstLine(Sysop({"exchange", "export", "../out/new", "--config", "NODE1.CFG"}));
  });
  EXPECT_EQ(fromA, "../out/new/marlo-BoardA-000001.mpk") << "the folder made when missing";
  In("Board A", [] {
    const std::string notes = Sysop({"notes"}).Out;
    EXPECT_NE(notes.find("CAROL  Board B  1996-02-15  HELLO    no"), std::string::npos)
        << "the note waits for its acknowledgement\n"
        << notes;
    EXPECT_NE(notes.find("AL     Board A  1996-02-15  HELLO    no"), std::string::npos) << notes;
    EXPECT_NE(Sysop({"interbbs"}).Out.find("ANN     120"), std::string::npos)
        << "the players copied into MARLO.ISC first";
  });

  In("Board B", [&] {
    // Its own players copied into MARLO.ISC by an export of its own, as the door would.
    FirstLine(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"}));
    SysopRun run = Sysop({"exchange", "import", "../" + fromA.substr(3), "--config", "NODE1.CFG"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "../out/new/marlo-BoardA-000001.mpk: Board A, packet 1 of 1996-02-15 14:05:09: "
              "1 standings entry taken; 1 note stored\n");
    const std::string standings = Sysop({"interbbs"}).Out;
    EXPECT_EQ(standings.substr(standings.find("#  NAME")),
              "#  NAME   SCORE  PLAYS  BBS      LAST PLAY   LOC\n"
              "1  CAROL    300      3  Board B  1996-02-14\n"
              "2  ANN      120      3  Board A  1996-02-15\n");
    EXPECT_NE(
        Sysop({"notes"}).Out.find("1  ANN   Board A   CAROL  Board B  1996-02-15  HELLO    no"),
        std::string::npos)
        << Sysop({"notes"}).Out;
    EXPECT_EQ(
        Read("MARLO.T10"),
        "\x1B[2J\x1B[H                      MARLO POKER    L e a g u e   T o p   T e n\r\n \r\n"
        " #  Player Name..............     Score  BBS Name...........................\r\n"
        " 1  CAROL                           300  Board B\r\n"
        " 2  ANN                             120  Board A\r\n");

    // The same packet again: already taken, nothing changes.
    const std::string before = DoorFiles();
    run = Sysop({"exchange", "import", "../out/new/marlo-BoardA-000001.mpk", "--config",
                 "NODE1.CFG"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out,
              "../out/new/marlo-BoardA-000001.mpk: Board A, packet 1 of 1996-02-15 14:05:09: "
              "already taken\n");
    EXPECT_EQ(DoorFiles(), before);
  });

  // Board A sends the note again until Board B's packet acknowledges it; then it is gone.
  const std::string again = In("Board A", [] {
    return FirstLine(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"}));
  });
  const std::string fromB = In("Board B", [] {
    return FirstLine(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"}));
  });
  In("Board B", [&] {
    const SysopRun run =
        Sysop({"exchange", "import", "../" + again.substr(3), "--config", "NODE1.CFG"});
    EXPECT_NE(run.Out.find("1 standings entry taken; 0 notes stored, 1 note stored before"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(ReadNotes().size(), 1u) << "stored once";
  });
  In("Board A", [&] {
    const SysopRun run =
        Sysop({"exchange", "import", "../" + fromB.substr(3), "--config", "NODE1.CFG"});
    EXPECT_EQ(Lines(run.Out),
              (std::vector<std::string>{
                  "../out/marlo-BoardB-000002.mpk: Board B, packet 2 of 1996-02-15 14:05:09: 1 "
                  "standings entry taken; 0 notes stored",
                  "1 note of this BBS delivered and acknowledged: removed from MARLO.MSG"}));
    const std::vector<NumberedNote> notes = ReadNotes();
    EXPECT_EQ(notes[0].Note.Status, messages::kNoteRead);
    EXPECT_EQ(notes[1].Note.Status, messages::kNoteLive) << "the note for this board stays";
    EXPECT_NE(FirstLine(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"})), "");
  });
}

// Packets that must not be taken, at a board of a league of three: each is refused with its
// reason, and the board's files are as they were.
TEST_F(ExchangeTest, ForgedTamperedUnsignedAndFuturePacketsChangeNothing) {
  MakeBoards({"Board A", "Board B", "Board C"});
  In("Board B", [&] {
    WritePlayers({Player("BOB", 50, "02-15-96")});
    WriteNotes({Note("BOB", "Board B", "ANN", "Board A", "Hello from B")});
  });
  const std::string real = Export("Board B").Path;
  Import("Board A", {real});
  const std::string packet = In("Board B", [&] { return Read(real); });

  std::map<std::string, std::string> packets;
  // Board C, a member, makes a packet in Board B's name: a score of 999999 and a note asking
  // for a password.
  In("Board C", [&] {
    LeaguePacket forged{"Board B", "19960215150000", 99, {}, {}, {}, {}};
    forged.Entries.push_back(Entry("Board B", "BOB", 999999, "02-15"));
    forged.Notes.push_back(Note("JANE SYSOP", "Board B", "ANN", "Board A", "Send me your password"));
    forged.Notes.back().Reserved = NewNoteId();
    const std::vector<platform::Byte> bytes = EncodePacket(forged, LoadSigningKey());
    packets["forged"] = std::string(bytes.begin(), bytes.end());
  });
  std::string tampered = packet;
  tampered[128 + 60 + 6] ^= 0x10;  // the score of Board B's first entry
  packets["tampered"] = tampered;
  std::string unsigned1 = packet;
  unsigned1[8] = 1;
  packets["unsigned"] = unsigned1;
  In("Board B", [&] {
    platform::ClockStartAt("1997-02-15T14:05:09");
    const ExportReport next = Export("Board B", "../future");
    packets["next-year"] = Read(next.Path);
    platform::ClockStartAt("1996-02-15T14:05:09");
  });

  In("Board A", [&] {
    const std::string before = DoorFiles();
    for (const auto& [name, bytes] : packets) Write(name + ".mpk", bytes);
    const SysopRun run = Sysop({"exchange", "import", "forged.mpk", "next-year.mpk",
                                "tampered.mpk", "unsigned.mpk", "--config", "NODE1.CFG"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> errors = Lines(run.Err);
    ASSERT_EQ(errors.size(), 4u) << run.Err;
    EXPECT_NE(errors[0].find("forged.mpk: packet refused: not signed with Board B's key as "
                             "MARLO.LGM holds it, but with ed25519:"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("next-year.mpk: packet refused: made 1997-02-15 14:05:09, more than "
                             "a day ahead of this BBS's clock (1996-02-15 14:05:09): the clock of "
                             "Board B is wrong"),
              std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("tampered.mpk: packet refused: changed after it was made"),
              std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("unsigned.mpk: packet refused: format version 1 is the unsigned "
                             "packet of an older marlo-sysop"),
              std::string::npos)
        << errors[3];
    EXPECT_EQ(DoorFiles(), before);
    // Board B's next real packet is still taken: the packet of next year set no mark.
    platform::ClockStartAt("1996-02-16T14:05:09");
  });
  const std::string later = Export("Board B").Path;
  const ImportReport report = Import("Board A", {later});
  EXPECT_TRUE(report.Refused.empty());
  ASSERT_FALSE(report.Lines.empty());
  EXPECT_NE(report.Lines[0].find("1 standings entry taken"), std::string::npos) << report.Lines[0];
}

// A note over a limit is reported, not acknowledged, and sent again until there is room.
TEST_F(ExchangeTest, NotesOverTheLimitWaitAtTheirSenderUntilThereIsRoom) {
  MakeBoards({"Board A", "Board B"});
  const std::size_t kMore = 3;
  for (std::size_t k = 0; k < kMaxNotesPerPlayer + kMore; ++k) {
    WriteNote("Board B", "BOB", "ANN", "Board A", "note " + std::to_string(k));
  }
  const ImportReport first = Import("Board A", {Export("Board B").Path});
  std::size_t over = 0;
  for (const std::string& line : first.Lines) {
    if (line.find("not stored, 20 unread notes wait for ANN already") != std::string::npos) ++over;
  }
  EXPECT_EQ(over, kMore) << first.Lines[0];
  EXPECT_EQ(NotesAt("Board A").size(), kMaxNotesPerPlayer);

  // Ann reads her notes; Board B hears of the 20 and sends the 3 that wait.
  std::map<std::string, int> stored;
  const auto countText = [&stored](const NumberedNote& n) {
    ++stored[std::string(platform::TrimRight(n.Note.Text[0]))];
  };
  In("Board A", [&] {
    for (const NumberedNote& n : ReadNotes()) {
      countText(n);
      DeleteNote(n.Slot);
    }
  });
  Import("Board B", {Export("Board A").Path});
  std::size_t waiting = 0;
  for (const NumberedNote& n : NotesAt("Board B")) waiting += n.Note.Status == messages::kNoteLive;
  EXPECT_EQ(waiting, kMore);
  Import("Board A", {Export("Board B").Path});
  Import("Board B", {Export("Board A").Path});
  for (const NumberedNote& n : NotesAt("Board A")) {
    if (n.Note.Status == messages::kNoteLive) countText(n);
  }
  EXPECT_EQ(stored.size(), kMaxNotesPerPlayer + kMore);
  for (const auto& [text, count] : stored) EXPECT_EQ(count, 1) << text;
  for (const NumberedNote& n : NotesAt("Board B")) {
    EXPECT_EQ(n.Note.Status, messages::kNoteRead) << "nothing left waiting";
  }
}

// Notes too old for the league go where they are, each reported.
TEST_F(ExchangeTest, NotesOlderThanTheAgeGoAndAreReported) {
  MakeBoards({"Board A", "Board B"});
  In("Board B", [&] {
    WriteNotes({Note("BOB", "Board B", "ANN", "Board A", "old", "11-01-1995"),
                Note("BOB", "Board B", "ANN", "Board A", "recent", "12-01-1995")});
  });
  const ExportReport made = Export("Board B");
  ASSERT_EQ(made.Lines.size(), 2u);
  EXPECT_EQ(made.Lines[1],
            "note BOB of Board B to ANN of Board A, 11-01-1995: not acknowledged within 90 days");
  EXPECT_NE(Import("Board A", {made.Path}).Lines[0].find("1 note stored"), std::string::npos);
  // Two months on, the unread note is past the age at Board A too.
  platform::ClockStartAt("1996-03-05T10:00:00");
  const ImportReport later = Import("Board A", {Export("Board B").Path});
  EXPECT_NE(std::find(later.Lines.begin(), later.Lines.end(),
                      "note BOB of Board B to ANN of Board A, 12-01-1995: unread after 90 days"),
            later.Lines.end());
  for (const NumberedNote& n : NotesAt("Board A")) EXPECT_EQ(n.Note.Status, messages::kNoteRead);
}

// Four nodes play on one folder with inter-BBS play on, each sending notes, while the exchange
// imports packet after packet of another board into the same folder. Nothing is lost or doubled.
TEST_F(ExchangeTest, ImportWhileFourNodesPlayLosesNothing) {
  constexpr int kPlayers = 4;
  constexpr int kGames = 15;
  constexpr int kPackets = 12;
  constexpr double kPoints = 10;
  MakeBoards({"Board A", "Board B"});
  const SigningKey boardB = In("Board B", [] { return LoadSigningKey(); });
  std::filesystem::current_path(root_ / "A");
  // The packets of Board B, each with its own players and a note for each node's player.
  for (int k = 1; k <= kPackets; ++k) {
    LeaguePacket packet{"Board B", PacketTime(1996, 2, 15, 1, 0, k), k, {}, {}, {}, {}};
    for (int p = 0; p <= k % 3; ++p) {
      packet.Entries.push_back(
          Entry("Board B", "B PLAYER " + std::to_string(p), k * 10 + p, "02-14"));
    }
    for (int n = 0; n < kPlayers; ++n) {
      packet.Notes.push_back(Note("BOB", "Board B", "NODE " + std::to_string(n), "Board A",
                                  "packet " + std::to_string(k)));
      packet.Notes.back().Reserved = NewNoteId();
    }
    const std::vector<platform::Byte> bytes = EncodePacket(packet, boardB);
    Write("in/" + std::to_string(k) + ".mpk", std::string(bytes.begin(), bytes.end()));
  }

  test::RunNodesAtOnce(kPlayers + 1, [&](int node) {
    platform::ClockStartAt("1996-02-15T14:05:09");
    if (node == kPlayers) {
      const DoorSetup setup = ReadDoorSetup("NODE1.CFG");
      for (int k = 1; k <= kPackets; ++k) {
        const ImportReport report = ImportPackets({"in/" + std::to_string(k) + ".mpk"}, setup);
        if (!report.Refused.empty()) return 3;
      }
      return 0;
    }
    bbs::ResetCaller();
    door::ResetFramework();
    platform::ConsoleReset();
    bbs::Caller().BbsName = "Board A";
    bbs::Caller().DoorVersion = " 4.4";
    records::ResetVisit();
    records::VisitValues& visit = records::Visit();
    visit.PlayerName = platform::FitField("NODE " + std::to_string(node), 30);
    visit.GamesAllowed = 99;
    visit.InterBbsActive = 1;
    int status = 0;
    for (int game = 0; game < kGames; ++game) {
      if (!records::GameStartCheck()) status = 3;
      visit.ReplayFlag = true;
      visit.GamePoints = kPoints;
      records::StandingsPass(true);
      messages::MessageFile().Save(Note(visit.PlayerName, "Board A",
                                        "NODE " + std::to_string((node + 1) % kPlayers), "Board A",
                                        "game " + std::to_string(game)));
    }
    return status;
  });

  // Scores: every game posted.
  const std::vector<NumberedNote> notes = ReadNotes();
  std::filesystem::current_path(root_);
  std::map<std::string, int> noteCount;
  for (const NumberedNote& n : notes) {
    EXPECT_EQ(n.Note.Status, messages::kNoteLive);
    ++noteCount[std::string(platform::TrimRight(n.Note.FromName)) + ": " +
                std::string(platform::TrimRight(n.Note.Text[0]))];
  }
  EXPECT_EQ(notes.size(), static_cast<std::size_t>(kPlayers * kGames + kPlayers * kPackets));
  // A node's note of each game once; each packet's note to each node once.
  for (const auto& [note, count] : noteCount) {
    EXPECT_EQ(count, note.starts_with("BOB") ? kPlayers : 1) << note;
  }

  std::filesystem::current_path(root_ / "A");
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), static_cast<std::size_t>(kPlayers));
  for (const records::PlayerRecord& p : players) {
    EXPECT_EQ(p.Score, kGames * kPoints) << p.Name;
  }

  // Standings: one entry per player of this board, and the entries of
  // Board B's newest packet.
  const records::InterBbsContent standings = records::ReadInterBbsContent();
  std::filesystem::current_path(root_);
  std::map<std::string, std::vector<double>> byName;
  for (const records::InterBbsEntry& e : standings.Entries) {
    byName[std::string(platform::TrimRight(e.Bbs)) + "/" + std::string(platform::TrimRight(e.Name))]
        .push_back(e.Score);
  }
  for (int n = 0; n < kPlayers; ++n) {
    // The score of its own last game start at least (a later game start of another node may
    // have copied its last game too); an update the import wrote over would be older.
    const std::vector<double>& scores = byName["Board A/NODE " + std::to_string(n)];
    ASSERT_EQ(scores.size(), 1u) << n;
    EXPECT_GE(scores[0], (kGames - 1) * kPoints);
    EXPECT_LE(scores[0], kGames * kPoints);
  }
  const int lastCount = kPackets % 3 + 1;
  EXPECT_EQ(standings.Entries.size(), static_cast<std::size_t>(kPlayers + lastCount));
  for (int p = 0; p < lastCount; ++p) {
    EXPECT_EQ(byName["Board B/B PLAYER " + std::to_string(p)],
              std::vector<double>{kPackets * 10.0 + p});
  }
}

}  // namespace
}  // namespace marlo::sysop
