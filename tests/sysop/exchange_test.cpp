// The league exchange between two BBS folders, and an import while nodes play on the same folder.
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
#include "records/posting_pass.h"
#include "support/nodes_at_once.h"
#include "sysop/door_files.h"
#include "sysop/exchange.h"
#include "sysop/league_packet.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

class ExchangeTest : public SysopDirTest {
 protected:
  // Runs `step` with the working directory in folder `name` (made when missing).
  template <typename Step>
  auto In(const std::string& name, Step step) {
    std::filesystem::create_directories(dir_root_ / name);
    std::filesystem::current_path(dir_root_ / name);
    struct Back {
      std::filesystem::path To;
      ~Back() { std::filesystem::current_path(To); }
    } back{dir_root_};
    return step();
  }

  void SetUp() override {
    SysopDirTest::SetUp();
    dir_root_ = std::filesystem::current_path();
  }

  static void WriteConfig(const std::string& bbs) {
    std::string text = "DOOR.SYS\r\n" + bbs +
                       "\r\nJane\r\nSysop\r\n0\r\n5\r\n0\r\nNONE\r\nNONE\r\n"
                       "NONE\r\nNONE\r\n2\r\n4\r\n30\r\nY\r\nY\r\n";
    for (int k = 0; k < 10; ++k) text += "000=00/00\r\n";
    for (int k = 0; k < 5; ++k) text += "XXXX/YYYY\r\n";
    text += "1\r\nN\r\n10\r\n0\r\nN\r\nY\r\n";
    Write("NODE1.CFG", text);
  }

  static messages::MessageRecord Note(const std::string& from, const std::string& fromBbs,
                                      const std::string& to, const std::string& toBbs,
                                      const std::string& text) {
    return messages::NewNote({.ToName = to,
                              .ToBbs = toBbs,
                              .Subject = "HELLO",
                              .FromPlayerName = from,
                              .FromBbs = fromBbs,
                              .SentDate = "02-15-1996"},
                             text);
  }

  std::filesystem::path dir_root_;
};

std::string Packet(const SysopRun& run) {
  EXPECT_EQ(run.Status, 0) << run.Err;
  return std::string(platform::TrimRight(run.Out.substr(0, run.Out.find('\n'))));
}

TEST_F(ExchangeTest, TwoBoardsExchangeStandingsAndNotes) {
  In("A", [&] {
    WriteConfig("Board A");
    WritePlayers({Player("ANN", 120, "02-15-96")});
    WriteNotes({Note("ANN", "Board A", "CAROL", "Board B", "Your move"),
                Note("ANN", "Board A", "AL", "Board A", "Stays here")});
  });
  std::filesystem::create_directories("out");
  In("B", [&] {
    WriteConfig("Board B");
    WritePlayers({Player("CAROL", 300, "02-14-96")});
  });

  const std::string fromA = In("A", [] {
    return Packet(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"}));
  });
  EXPECT_EQ(fromA, "../out/marlo-BoardA-000001.mpk");
  In("A", [] {
    const std::string notes = Sysop({"notes"}).Out;
    EXPECT_NE(notes.find("CAROL  Board B  1996-02-15  HELLO    yes"), std::string::npos)
        << "the note left with the packet\n"
        << notes;
    EXPECT_NE(notes.find("AL     Board A  1996-02-15  HELLO    no"), std::string::npos) << notes;
    EXPECT_NE(Sysop({"interbbs"}).Out.find("ANN     120"), std::string::npos)
        << "the players copied into MARLO.ISC first";
  });
  const std::string fromB = In("B", [] {
    return Packet(Sysop({"exchange", "export", "../out", "--config", "NODE1.CFG"}));
  });

  In("B", [&] {
    SysopRun run = Sysop({"exchange", "import", "../" + fromA.substr(3), "--config", "NODE1.CFG"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "../out/marlo-BoardA-000001.mpk: Board A, packet 1 of 19960215140509: 1 "
              "standings entries taken; 1 notes delivered\n");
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

    // The same packet again, then a cut one and this board's own: nothing changes.
    const std::string before = Read("MARLO.ISC") + Read("MARLO.MSG") + Read("MARLO.T10");
    run = Sysop({"exchange", "import", "../out/marlo-BoardA-000001.mpk", "--config", "NODE1.CFG"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("notes delivered before"), std::string::npos);
    EXPECT_EQ(Read("MARLO.ISC") + Read("MARLO.MSG") + Read("MARLO.T10"), before);

    const std::string packet = Read("../out/marlo-BoardA-000001.mpk");
    Write("../out/cut.mpk", packet.substr(0, packet.size() - 500));
    run = Sysop(
        {"exchange", "import", "../out/cut.mpk", "../" + fromB.substr(3), "--config", "NODE1.CFG"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "marlo-sysop: ../out/cut.mpk: packet refused: cut short: 822 bytes where the "
              "header announces 1322\n"
              "marlo-sysop: ../out/marlo-BoardB-000001.mpk: packet refused: it claims to come "
              "from this BBS (Board B)\n");
    EXPECT_EQ(Read("MARLO.ISC") + Read("MARLO.MSG") + Read("MARLO.T10"), before);
  });
}

// Four nodes play on one folder with inter-BBS play on, each sending notes, while the exchange
// imports packet after packet of another board into the same folder. Nothing is lost or doubled.
TEST_F(ExchangeTest, ImportWhileFourNodesPlayLosesNothing) {
  constexpr int kPlayers = 4;
  constexpr int kGames = 15;
  constexpr int kPackets = 12;
  constexpr double kPoints = 10;
  WriteConfig("Board A");
  // The packets of Board B, each with its own players and a note for each node's player.
  for (int k = 1; k <= kPackets; ++k) {
    LeaguePacket packet{"Board B", PacketTime(1996, 2, 15, 1, 0, k), k, {}, {}};
    for (int p = 0; p <= k % 3; ++p) {
      packet.Entries.push_back(
          Entry("Board B", "B PLAYER " + std::to_string(p), k * 10 + p, "02-14"));
    }
    for (int n = 0; n < kPlayers; ++n) {
      packet.Notes.push_back(Note("BOB", "Board B", "NODE " + std::to_string(n), "Board A",
                                  "packet " + std::to_string(k)));
    }
    const std::vector<platform::Byte> bytes = EncodePacket(packet);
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

  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), static_cast<std::size_t>(kPlayers));
  for (const records::PlayerRecord& p : players) {
    EXPECT_EQ(p.Score, kGames * kPoints) << p.Name;
  }

  // Standings: one entry per player of this board, and the entries of
  // Board B's newest packet.
  const InterBbsContent standings = ReadInterBbs();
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
