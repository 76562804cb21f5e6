#include "records/bulletin.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::string(MARLO_TEST_DATA) + "/records/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Five players in file order: a tie (JOHN SMITH before ALICE) and a score of 0 that ends the
// list.
LocalStandings FivePlayers() {
  LocalStandings standings = {
      {platform::FitField("JOHN SMITH", 30), 250, "03-14-96"},
      {platform::FitField("ZORRO", 30), 1200, "03-15-96"},
      {platform::FitField("ALICE", 30), 250, "03-10-96"},
      {platform::FitField("BOB", 30), 0, "03-01-96"},
      {platform::FitField("CAROL", 30), 40, "03-02-96"},
  };
  SortStandings(standings);
  return standings;
}

TEST(BulletinTest, PlainBulletinByteForByte) {
  EXPECT_EQ(PlainBulletinText(FivePlayers()), Fixture("bulletin.txt"));
}

TEST(BulletinTest, AnsiBulletinByteForByte) {
  EXPECT_EQ(AnsiBulletinText(FivePlayers()), Fixture("bulletin.ans"));
}

TEST(BulletinTest, EmptyStandingsGiveTheHeaderOnly) {
  const std::string plain = PlainBulletinText({});
  const std::string header = Fixture("bulletin.txt");
  EXPECT_EQ(plain, header.substr(0, header.find(" \r\n") + 3));
}

TEST(BulletinTest, DotsEndTheListAndTheListLengthDoesNotApply) {
  LocalStandings standings;
  for (int i = 0; i < 40; ++i) {
    standings.push_back({platform::FitField("P" + std::to_string(i), 30), 500.0 - i, "03-01-96"});
  }
  standings[30].Name = platform::FitField("..RETIRED", 30);
  const std::string text = PlainBulletinText(standings);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 5u + 30u);
  EXPECT_EQ(text.find("..RETIRED"), std::string::npos);
}

}  // namespace
}  // namespace marlo::records
