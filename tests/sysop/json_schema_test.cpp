// The JSON of every listing against the schema the README writes down: every field the schema
// names is there with its type, and no other.
#include "sysop/json_schema.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/new_note.h"
#include "sysop/league_fixture.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

const json::Schema& ReadmeSchema() {
  static const json::Schema schema =
      json::ReadmeSchema(std::string(MARLO_TEST_DATA) + "/../../README.md");
  return schema;
}

// Every difference between the command's JSON and the schema's object `listing`.
std::string Differences(const SysopRun& run, const std::string& listing) {
  if (run.Status != 0) return "exit status " + std::to_string(run.Status) + ": " + run.Err;
  try {
    return json::Check(ReadmeSchema(), json::Parse(run.Out), listing, listing);
  } catch (const std::exception& error) {
    return std::string(error.what()) + " in " + run.Out;
  }
}

class JsonSchemaTest : public SysopDirTest {
 protected:
  void WriteEveryFile() {
    records::PlayerRecord undated = Player("ZED", 5);
    undated.LastPlayDate = "        ";  // never played: no date
    WritePlayers({Player("ANN \x1B[2J", 1234), Player("B\x84RBEL", 12.5), undated});
    WriteNotes({messages::NewNote({.ToName = "CAROL",
                                   .ToBbs = "There",
                                   .Subject = "HELLO",
                                   .FromPlayerName = "ANN",
                                   .FromBbs = "Here",
                                   .SentDate = "02-14-1996"},
                                  "Good game\rsee you")});
    records::InterBbsHeader header;
    header.PriorMonth = "01";
    header.PriorWinnerName = "ZED";
    header.PriorWinnerScore = 777;
    records::InterBbsEntry damaged = Entry("There", "DAN", 3, "xx-yy");
    damaged.Plays = "  ab ";
    WriteInterBbs(header, {Entry("Here", "ANN", 10), damaged});
    std::string config = Read(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.CFG");
    config.replace(config.find("XXXX/YYYY"), 9, "2300/0100");  // an error line
    Write("NODE1.CFG", config);
    Write("DOOR.SYS", "x\r\n");
    Write(kMembersFileName, MemberLine({"Here", TestKey(1).Public()}) + "\n" +
                                MemberLine({"There", TestKey(2).Public()}) + "\n");
  }
};

TEST_F(JsonSchemaTest, EveryListingHasItsDocumentedFieldsAndTypes) {
  ASSERT_FALSE(ReadmeSchema().empty()) << "the README's JSON table was not found";
  WriteEveryFile();
  EXPECT_EQ(Differences(Sysop({"players", "--json"}), "players listing"), "");
  EXPECT_EQ(Differences(Sysop({"notes", "--json"}), "notes listing"), "");
  EXPECT_EQ(Differences(Sysop({"interbbs", "--json"}), "interbbs listing"), "");
  EXPECT_EQ(Differences(Sysop({"members", "list", "--json"}), "members listing"), "");
  SysopRun check = Sysop({"check", "NODE1.CFG", "--json"});
  EXPECT_EQ(check.Status, 1) << "a blackout line the door would stop on";
  check.Status = 0;
  EXPECT_EQ(Differences(check, "check listing"), "");
}

TEST_F(JsonSchemaTest, TheListingsOfFilesNotThereToo) {
  EXPECT_EQ(Differences(Sysop({"players", "--json"}), "players listing"), "");
  EXPECT_EQ(Differences(Sysop({"notes", "--json"}), "notes listing"), "");
  EXPECT_EQ(Differences(Sysop({"interbbs", "--json"}), "interbbs listing"), "");
  EXPECT_EQ(Differences(Sysop({"members", "list", "--json"}), "members listing"), "");
}

// The check itself finds what differs, so the tests above can fail.
TEST(JsonSchemaCheckTest, NamesEveryDifference) {
  const json::Schema schema = {{"top", {{"version", "integer"}, {"items", "array of item"}}},
                               {"item", {{"day", "date or null"}, {"n", "number"}}}};
  EXPECT_EQ(json::Check(schema, json::Parse(R"({"version":1,"items":[{"day":null,"n":2.5}]})"),
                        "top", "top"),
            "");
  EXPECT_EQ(json::Check(schema,
                        json::Parse(R"({"version":1.5,"items":[{"day":"02-14-96","n":"2"},)"
                                    R"({"day":"1996-02-14","n":1,"extra":true}]})"),
                        "top", "top"),
            "top.version: not an integer where the schema says integer\n"
            "top.items[0].day: not a YYYY-MM-DD date where the schema says date\n"
            "top.items[0].n: not a number where the schema says number\n"
            "top.items[1].extra: a field the schema of item does not have\n");
  EXPECT_EQ(json::Check(schema, json::Parse(R"({"items":[]})"), "top", "top"),
            "top.version: missing (top)\n");
  EXPECT_THROW(json::Parse(R"({"a":1,})"), std::runtime_error);
  EXPECT_THROW(json::Parse("[1] x"), std::runtime_error);
}

}  // namespace
}  // namespace marlo::sysop
