// A caller who types anything at all: game keys, digits, commands, control characters, bytes
// above 127 and terminal sequences, in bursts and one by one, across several visits. Whatever
// arrives, every visit ends normally back at the BBS, nothing is logged as a failure, and the
// player file stays whole. The key streams are fixed by their seeds, so a failure can be replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

// What a caller may send, drawn by weight: mostly what the game asks for, so that games get
// played to their ends, and the rest anything a terminal can produce.
std::string RandomKeys(std::mt19937& random) {
  static const std::vector<std::string> kSequences = {
      "\x1B[A", "\x1B[B", "\x1B[2J", "\x1B[6n", "\x1B", "\x1BOP", "\x1B[1;31m", "\x1B]0;x\x07"};
  const int pick = static_cast<int>(random() % 100);
  const auto from = [&](std::string_view set) {
    return std::string(1, set[random() % set.size()]);
  };
  if (pick < 35) return from("DdTt+-\r");
  if (pick < 65) return from("123456");
  if (pick < 75) return from("RrSsCcHhMmEeYy\r");
  if (pick < 80) return from("Nn");
  if (pick < 82) return from("Qq/");
  if (pick < 88) return std::string(1, static_cast<char>(' ' + random() % 95));
  if (pick < 92) return std::string(1, static_cast<char>(random() % 32));
  if (pick < 94) return std::string(1, static_cast<char>(127 + random() % 129));
  if (pick < 97) return kSequences[random() % kSequences.size()];
  // A burst: a paste of many keys at once.
  std::string burst;
  for (int k = 0; k < 40; ++k) burst += static_cast<char>(random() % 256);
  return burst;
}

class RandomKeysTest : public VisitTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Types until the door has had `keys` keys or has ended; true when it ended.
  bool TypeRandomly(std::mt19937& random, int keys) {
    for (int k = 0; k < keys; ++k) {
      if (!Door().Running()) return true;
      std::string typed = RandomKeys(random);
      // The line has software flow control: Ctrl-S holds the door's output until Ctrl-Q.
      if (typed.find('\x13') != std::string::npos) typed += '\x11';
      Door().TypeCaller(typed);
      ReadUntilQuiet(40ms);
    }
    return !Door().Running();
  }

  // Leaves a visit still running: Q at a game prompt, Enter at the standings, N at "Play Again?".
  void EndVisit() {
    for (int k = 0; k < 20 && Door().Running(); ++k) {
      Door().TypeCaller(k % 2 == 0 ? "q" : "\rn");
      ReadUntilQuiet(100ms);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::Values(1u, 2u),
                         [](const auto& test) { return "Seed" + std::to_string(test.param); });

TEST_P(RandomKeysTest, AnythingTypedEndsInANormalReturnToTheBbs) {
  SetConfigLine(6, "99");
  SetConfigLine(17, "000=00/00");
  {  // the instructions the door ships, paged by H
    std::ifstream in(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.INS", std::ios::binary);
    dir_.Write("MARLO.INS", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::mt19937 random(GetParam());
  int keysLeft = 500;
  int gamesEnded = 0;
  for (int visit = 1; visit <= 6 && keysLeft > 0; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    Start(GetParam() * 100 + static_cast<unsigned>(visit), "1996-02-15T14:05:09");
    ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
    const int keys = std::min(keysLeft, 150);
    keysLeft -= keys;
    if (!TypeRandomly(random, keys)) EndVisit();
    const ExitStatus status = Door().WaitForExit();
    ASSERT_TRUE(status.Exited) << "still running or killed\n" << Screen().Dump();
    EXPECT_EQ(status.Code, 0) << Screen().Dump();
    EXPECT_TRUE(Screen().Contains("Thank you for using MARLO")) << Screen().Dump();
    EXPECT_FALSE(FileExists("HINGES.ERR")) << dir_.Read("HINGES.ERR");
    for (std::size_t at = 0;
         (at = Door().CallerBytes().find("Play Again?", at)) != std::string::npos; ++at) {
      ++gamesEnded;
    }
  }
  std::printf("%d games played to their end\n", gamesEnded);
  EXPECT_GT(gamesEnded, 0) << "the keys never finished a game";
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), 1u) << "one caller, one record";
  EXPECT_GE(players[0].Score, 0);
  EXPECT_GE(players[0].PlaysToday, 1);
  EXPECT_EQ(players[0].PlaysToday, players[0].TotalPlays);
}

}  // namespace
}  // namespace marlo::e2e
