#include "door/show_file.h"

#include <string>

#include "door/door_fixture.h"
#include "support/temp_dir.h"

namespace marlo::door {
namespace {

class ShowFileTest : public DoorFixture {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    dir_.Write(name, content);
    return dir_ / name;
  }

  test::TempDir dir_;
};

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(ShowFileTest, TextFileIsPagedAt21Lines) {
  test::LinePeer& caller = Connect();
  std::string path = Write("FIFTY.TXT", NumberedLines(50));
  caller.Write("\r\r\r");  // two page prompts and the last PressEnter
  ShowFile(path);
  std::string sent = caller.ReadFor(100);
  EXPECT_EQ(Count(sent, std::string("\0\r\n", 3)), 50);
  EXPECT_EQ(Count(sent, "\x1B[2J"), 3);  // the first page and the two that follow prompts
  std::string shown = WithoutEscapes(sent);
  const std::string more = " Press (ENTER) to Continue or (E) to Exit ";
  std::size_t firstPrompt = shown.find(more);
  std::size_t secondPrompt = shown.find(more, firstPrompt + 1);
  std::size_t last = shown.find(" Press (ENTER) to Continue ", secondPrompt + 1);
  EXPECT_LT(shown.find("line 21"), firstPrompt);
  EXPECT_LT(firstPrompt, shown.find("line 22"));
  EXPECT_LT(shown.find("line 42"), secondPrompt);
  EXPECT_LT(secondPrompt, shown.find("line 43"));
  EXPECT_LT(shown.find("line 50"), last);
  EXPECT_NE(last, std::string::npos);
  EXPECT_EQ(Count(shown, more), 2);
}

TEST_F(ShowFileTest, ExitAtAPagePromptStopsThere) {
  test::LinePeer& caller = Connect();
  std::string path = Write("FIFTY.TXT", NumberedLines(50));
  caller.Write("e\r");
  ShowFile(path);
  std::string shown = WithoutEscapes(caller.ReadFor(100));
  EXPECT_NE(shown.find("line 21"), std::string::npos);
  EXPECT_EQ(shown.find("line 22"), std::string::npos);
  EXPECT_NE(shown.find(" Press (ENTER) to Continue "), std::string::npos);
}

TEST_F(ShowFileTest, PositionedScreenGoesOutWholeWithoutLineEnds) {
  test::LinePeer& caller = Connect();
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "\x1B[" + std::to_string(i % 20 + 1) + ";1Hrow\x1B[Cx\r\n";
  std::string path = Write("TITLE.ANS", "\x1B[2J" + lines);
  caller.Write("\r");
  ShowFile(path);
  std::string sent = caller.ReadFor(100);
  std::string joined = "\x1B[2J";
  for (int i = 0; i < 30; ++i) joined += "\x1B[" + std::to_string(i % 20 + 1) + ";1Hrow\x1B[Cx";
  EXPECT_NE(sent.find(joined + '\0'), std::string::npos);
  EXPECT_EQ(WithoutEscapes(sent).find("Exit"), std::string::npos);  // no paging
  EXPECT_TRUE(test::ConsoleShows({.Top = 20, .Left = 5, .Text = {"x"}}));
  EXPECT_EQ(bbs::Caller().CursorRow, 30) << "the file's own line count";
  EXPECT_EQ(sent.find(joined + '\0' + "\r\n"), std::string::npos)
      << "no line end before the prompt";
}

TEST_F(ShowFileTest, ColourOnlyAnsiFileIsPaged) {
  test::LinePeer& caller = Connect();
  std::string text;
  for (int i = 1; i <= 25; ++i)
    text += "\x1B[1;3" + std::to_string(i % 8) + "mcolour " + std::to_string(i) + "\r\n";
  std::string path = Write("COLOUR.ANS", text);
  caller.Write("\r\r");
  ShowFile(path);
  std::string shown = WithoutEscapes(caller.ReadFor(100));
  EXPECT_LT(shown.find("colour 21"), shown.find("or (E) to Exit"));
  EXPECT_LT(shown.find("or (E) to Exit"), shown.find("colour 22"));
}

TEST_F(ShowFileTest, MissingFileIsAnnouncedForTwoSeconds) {
  test::LinePeer& caller = Connect();
  std::int64_t start = platform::ClockMonotonicMs();
  ShowFile(dir_ / "NOSUCH.TXT");
  EXPECT_GE(platform::ClockMonotonicMs() - start, 1800);
  std::string sent = caller.ReadFor(50);
  EXPECT_NE(WithoutEscapes(sent).find("File not found!"), std::string::npos);
  EXPECT_NE(sent.find('\a'), std::string::npos);
  EXPECT_EQ(WithoutEscapes(sent).find("Press"), std::string::npos);
}

TEST_F(ShowFileTest, NameWithSurroundingBlanksIsFoundInAnyCase) {
  test::LinePeer& caller = Connect();
  Write("short.txt", "only line\r\n");
  caller.Write("\r");
  ShowFile("  " + (dir_ / "SHORT.TXT") + "  ");
  EXPECT_NE(caller.ReadFor(50).find("only line"), std::string::npos);
}

TEST(ShowFileTextTest, CursorMovesMakeAPositionedScreen) {
  struct Case {
    std::string Line;
    bool Moves;
  } cases[] = {
      {"\x1B[A", true},   {"x\x1B[Bx", true},   {"\x1B[C", true},      {"\x1B[D", true},
      {"\x1B[s", true},   {"\x1B[S", true},     {"\x1B[a", true},      {"\x1B[1;33m", false},
      {"\x1B[2J", false}, {"\x1B[5C", false},   {"[A", false},         {"\x1B[", false},
      {"\x1B", false},    {"\x1B\x1B[D", true}, {"plain text", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovesCursor(c.Line), c.Moves) << ::testing::PrintToString(c.Line);
}

}  // namespace
}  // namespace marlo::door
