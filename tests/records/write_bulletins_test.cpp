#include "records/write_bulletins.h"

#include <filesystem>

#include "records/player_file_fixture.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"

namespace marlo::records {
namespace {

class WriteBulletinsTest : public PlayerFileTest {
 protected:
  // Five players in file order: a tie (JOHN SMITH before ALICE) and a score of 0 that ends the
  // list.
  static void FivePlayers() {
    WritePlayers({Player("JOHN SMITH", 250, "03-14-96"), Player("ZORRO", 1200, "03-15-96"),
                  Player("ALICE", 250, "03-10-96"), Player("BOB", 0, "03-01-96"),
                  Player("CAROL", 40, "03-02-96")});
  }
  static std::string Fixture(const char* name) {
    return ReadWholeFile(std::string(MARLO_TEST_DATA) + "/records/" + name);
  }
};

TEST_F(WriteBulletinsTest, BothBulletinsFromThePlayerFileByteForByte) {
  FivePlayers();
  Visit().PlainBulletinName = "MARLOBUL.TXT";
  Visit().AnsiBulletinName = "MARLOBUL.ANS";
  // A longer bulletin from an earlier visit is replaced, not overwritten in part.
  WriteWholeFile("MARLOBUL.TXT", std::string(4000, '#'));

  StandingsPass(false);
  WriteBulletins();

  EXPECT_EQ(ReadWholeFile("MARLOBUL.TXT"), Fixture("bulletin.txt"));
  EXPECT_EQ(ReadWholeFile("MARLOBUL.ANS"), Fixture("bulletin.ans"));
  // Nothing is left behind beside them.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MARLO.USR", "MARLOBUL.ANS", "MARLOBUL.TXT"}));
}

TEST_F(WriteBulletinsTest, NoneInAnyCaseWritesNoFile) {
  FivePlayers();
  for (const char* none : {"NONE", "none", "NoNe", "None  "}) {
    Visit().PlainBulletinName = none;
    Visit().AnsiBulletinName = "MARLOBUL.ANS";
    StandingsPass(false);
    WriteBulletins();
    EXPECT_FALSE(std::filesystem::exists(none)) << none;
    EXPECT_TRUE(std::filesystem::exists("MARLOBUL.ANS")) << none;
    std::filesystem::remove("MARLOBUL.ANS");

    Visit().PlainBulletinName = "MARLOBUL.TXT";
    Visit().AnsiBulletinName = none;
    WriteBulletins();
    EXPECT_TRUE(std::filesystem::exists("MARLOBUL.TXT")) << none;
    EXPECT_FALSE(std::filesystem::exists("MARLOBUL.ANS")) << none;
    std::filesystem::remove("MARLOBUL.TXT");
  }
}

}  // namespace
}  // namespace marlo::records
