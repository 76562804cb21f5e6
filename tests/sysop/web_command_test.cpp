// marlo-sysop web run as the sysop runs it in the door's directory: the two files it writes into
// its folder, and its exit status for each kind of trouble.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/hall_of_fame_entry.h"
#include "support/config_lines.h"
#include "support/file_permissions.h"
#include "support/page_markup.h"
#include "sysop/json_schema.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

namespace fs = std::filesystem;

class WebCommandTest : public SysopDirTest {
 protected:
  // A node's configuration file: the BBS's name (this BBS's unless given), inter-BBS play as
  // given.
  static void WriteConfig(const std::string& interBbs,
                          const std::string& bbs = "The Marlo Test BBS") {
    std::string text = "DOOR.SYS\r\n" + bbs + "\r\nJane\r\nSysop\r\n";
    for (const std::string& line : test::ConfigLines({{32, interBbs}})) text += line + "\r\n";
    Write("NODE1.CFG", text);
  }
};

TEST_F(WebCommandTest, WritesThePageAndItsJsonIntoAFolderItMakes) {
  WriteConfig("1");
  WritePlayers({Player("ANN", 300), Player("BOB", 500)});
  WriteInterBbs({}, {Entry("Board B", "CAROL", 700), Entry("The Marlo Test BBS", "BOB", 500)});
  const SysopRun run = Sysop({"web", "www/marlo", "--config", "NODE1.CFG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "www/marlo/standings.json\nwww/marlo/index.html\n");
  const std::string page = Read("www/marlo/index.html");
  EXPECT_LT(page.find(">BOB<"), page.find(">ANN<"));
  EXPECT_NE(page.find(">CAROL<"), std::string::npos);
  EXPECT_NE(page.find("Made <time datetime=\"1996-02-15T14:05:09\">"), std::string::npos);
  EXPECT_EQ(
      Read("www/marlo/standings.json").rfind("{\"version\":1,\"made\":\"1996-02-15T14:05:09\"", 0),
      0u);
  // Nothing else in the folder: the temporary files were renamed into place.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("www/marlo")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"index.html", "standings.json"}));

  // Made again, the files are replaced whole and keep the modes the web server reads them with.
  ASSERT_EQ(chmod("www/marlo/index.html", 0640), 0);
  WritePlayers({Player("DAVE", 900)});
  ASSERT_EQ(Sysop({"web", "www/marlo", "--config", "NODE1.CFG"}).Status, 0);
  const std::string again = Read("www/marlo/index.html");
  EXPECT_NE(again.find(">DAVE<"), std::string::npos);
  EXPECT_EQ(again.find(">ANN<"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat("www/marlo/index.html", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// standings.json against the README's schema of the listings' JSON, with the league and without.
TEST_F(WebCommandTest, TheJsonHasItsDocumentedFieldsAndTypes) {
  const json::Schema schema = json::ReadmeSchema(std::string(MARLO_TEST_DATA) + "/../../README.md");
  ASSERT_TRUE(schema.contains("web standings")) << "the README's JSON table has no web standings";
  records::PlayerRecord undated = Player("ZED", 5);
  undated.LastPlayDate = "        ";
  WritePlayers({Player("ANN", 300), undated});
  records::PlayerRecord winner = Player("ANN", 1234);
  winner.CreatedMonth = "01";
  Write(records::kPlainHallOfFameName,
        records::PlainHallOfFameHeader("The Marlo Test BBS") +
            records::PlainHallOfFameLine(records::MakeHallOfFameEntry(winner, 1996, 2)));
  records::InterBbsEntry damaged = Entry("Board B", "DAN", 3, "xx-yy");
  damaged.Plays = "  ab ";
  WriteInterBbs({}, {Entry("Board B", "CAROL", 700), damaged});
  for (const char* interBbs : {"1", "0"}) {
    WriteConfig(interBbs);
    ASSERT_EQ(Sysop({"web", "site", "--config", "NODE1.CFG"}).Status, 0);
    const std::string text = Read("site/standings.json");
    std::string differences;
    try {
      differences = json::Check(schema, json::Parse(text), "web standings", "web standings");
    } catch (const std::exception& error) {
      differences = error.what();
    }
    EXPECT_EQ(differences, "") << text;
  }
}

TEST_F(WebCommandTest, WithoutTheLeagueOrAnyFileOfTheDoor) {
  WriteConfig("0");
  const SysopRun run = Sysop({"web", "site", "--config", "NODE1.CFG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(Read("site/index.html").find("Nobody has a score yet."), std::string::npos);
  EXPECT_EQ(Read("site/index.html").find("Inter-BBS"), std::string::npos);
  EXPECT_NE(Read("site/standings.json").find("\"league\":null"), std::string::npos);
}

TEST_F(WebCommandTest, ExitStatusForEachKindOfTrouble) {
  WriteConfig("0");
  Write("SHORT.CFG", "DOOR.SYS\r\nThe Marlo Test BBS\r\n");
  Write("a-file", "");
  const struct {
    std::vector<std::string> Args;
    int Status;
  } kCases[] = {
      {{"web", "site"}, 2},                                   // --config missing
      {{"web", "--config", "NODE1.CFG"}, 2},                  // no folder
      {{"web", "site", "more", "--config", "NODE1.CFG"}, 2},  // two folders
      {{"web", "site", "--config", "MISSING.CFG"}, 3},
      {{"web", "site", "--config", "SHORT.CFG"}, 1},
      {{"web", "a-file/site", "--config", "NODE1.CFG"}, 3},  // a folder that cannot be made
  };
  for (const auto& c : kCases) {
    const SysopRun run = Sysop(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Args[1] << "\n" << run.Err;
    EXPECT_FALSE(run.Err.empty());
  }
  EXPECT_FALSE(fs::exists("site"));
}

// Another board's BBS and players' names arrive by its league packet; on this board's page every
// one of them is text, and in the JSON each is the name as it was.
TEST_F(WebCommandTest, NamesFromAnotherBoardsPacketStayText) {
  const fs::path root = fs::current_path();
  const std::string otherBbs = "Caf\x82 <B> & \"Q\"";
  fs::create_directories("other");
  fs::create_directories("packets");
  fs::current_path("other");
  WriteConfig("1", otherBbs);
  WritePlayers({Player("<script>alert(1)</script>", 900), Player("AT&T \"Q\" O'NEIL", 700),
                Player("</td></tr><h1>X", 500), Player("M\x81LLER", 400)});
  const SysopRun exported =
      Sysop({"exchange", "export", (root / "packets").string(), "--config", "NODE1.CFG"});
  // The other board's key line, which this board's members file holds.
  const SysopRun keyLine = Sysop({"key", "--config", "NODE1.CFG"});
  fs::current_path(root);
  ASSERT_EQ(exported.Status, 0) << exported.Err;
  ASSERT_EQ(keyLine.Status, 0) << keyLine.Err;
  Write("MARLO.LGM", keyLine.Out);
  const std::string packet = exported.Out.substr(0, exported.Out.find_first_of(" \n"));

  WriteConfig("1");
  WritePlayers({Player("ANN", 300)});
  const SysopRun imported = Sysop({"exchange", "import", packet, "--config", "NODE1.CFG"});
  ASSERT_EQ(imported.Status, 0) << imported.Err;
  ASSERT_EQ(Sysop({"web", "site", "--config", "NODE1.CFG"}).Status, 0);

  const std::string page = Read("site/index.html");
  const std::string league = page.substr(page.find("<section aria-labelledby=\"league\">"));
  for (const char* text : {"&lt;script&gt;alert(1)&lt;/script&gt;",
                           "AT&amp;T &quot;Q&quot; O&#39;NEIL", "&lt;/td&gt;&lt;/tr&gt;&lt;h1&gt;X",
                           "M\xC3\xBCLLER", "Caf\xC3\xA9 &lt;B&gt; &amp; &quot;Q&quot;"}) {
    EXPECT_NE(league.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(test::ElementsOf(page), test::kPageElements);
  EXPECT_EQ(test::AttributesOf(page), test::kPageAttributes);
  EXPECT_EQ(page.find("<script"), std::string::npos);

  const std::string json = Read("site/standings.json");
  for (const char* text :
       {"\"name\":\"<script>alert(1)</script>\"", "\"name\":\"AT&T \\\"Q\\\" O'NEIL\"",
        "\"bbs\":\"Caf\xC3\xA9 <B> & \\\"Q\\\"\""}) {
    EXPECT_NE(json.find(text), std::string::npos) << text << "\n" << json;
  }
}

// In a folder the sysop's account may not make files in, the page is not rewritten in place
// (a web server could serve it half written): the command fails and the old page stays.
TEST_F(WebCommandTest, AFolderItMayNotMakeFilesInIsAnError) {
  WriteConfig("0");
  Write("site/index.html", "the old page");
  Write("site/standings.json", "{}");
  ASSERT_EQ(chmod("site/index.html", 0666), 0);
  ASSERT_EQ(chmod("site/standings.json", 0666), 0);
  ASSERT_EQ(chmod("site", 0555), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!test::ObeyFilePermissions()) _exit(100);
    const SysopRun run = Sysop({"web", "site", "--config", "NODE1.CFG"});
    const bool named = run.Err.find("site/standings.json") != std::string::npos;
    _exit(run.Status == 3 && named && run.Out.empty() ? 0 : 101);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod("site", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "100: no capabilities dropped; 101: not refused";
  EXPECT_EQ(Read("site/index.html"), "the old page");
  EXPECT_EQ(Read("site/standings.json"), "{}");
}

TEST_F(WebCommandTest, AHallOfFameLineTheDoorDidNotWriteIsLeftOutAndNamed) {
  WriteConfig("0");
  records::PlayerRecord winner = Player("ANN", 1234);
  winner.CreatedMonth = "01";
  Write(records::kPlainHallOfFameName,
        records::PlainHallOfFameHeader("The Marlo Test BBS") + "edited by hand\r\n" +
            records::PlainHallOfFameLine(records::MakeHallOfFameEntry(winner, 1996, 2)));
  const SysopRun run = Sysop({"web", "site", "--config", "NODE1.CFG"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "marlo-sysop: LRKHOF.ASC line 4 is not a month's entry; left out\n");
  const std::string page = Read("site/index.html");
  EXPECT_NE(page.find(">ANN<"), std::string::npos);
  EXPECT_EQ(page.find("edited by hand"), std::string::npos);
}

}  // namespace
}  // namespace marlo::sysop
