// Tables for the sysop's terminal: columns as wide as their widest cell, a long cell going on
// over the lines below its row within its column's greatest width, notes under their rows.
#include "sysop/text_table.h"

#include <gtest/gtest.h>

namespace marlo::sysop {
namespace {

TEST(TextTableTest, ColumnsAsWideAsTheirWidestCell) {
  const TextTable table{.Header = {"#", "NAME", "SCORE"},
                        .RightAligned = {true, false, true},
                        .Rows = {{"1", "ANN", "1234"}, {"12", "B\x84RBEL", "0"}}};
  EXPECT_EQ(FormatTable(table),
            " #  NAME    SCORE\n"
            " 1  ANN      1234\n"
            "12  B\xC3\xA4RBEL      0\n");
}

TEST(TextTableTest, LongCellsGoOnBelowAndNotesUnderTheirRows) {
  const TextTable table{.Header = {"LINE", "MEANING", "VALUE"},
                        .RightAligned = {true},
                        .Rows = {{"1", "drop file", "/a/long/path/to/the/DOOR32.SYS"},
                                 {"2", "BBS name", "The Marlo Test BBS"}},
                        .MaxWidths = {0, 9, 12},
                        .Notes = {"error: not there: the door stops unless the BBS writes it"},
                        .NoteWidth = 30};
  EXPECT_EQ(FormatTable(table),
            "LINE  MEANING    VALUE\n"
            "   1  drop file  /a/long/path\n"
            "                 /to/the/DOOR\n"
            "                 32.SYS\n"
            "      error: not there: the\n"
            "      door stops unless the\n"
            "      BBS writes it\n"
            "   2  BBS name   The Marlo\n"
            "                 Test BBS\n");
}

TEST(TextTableTest, WrapBreaksAtTheLastBlankThatFits) {
  const struct {
    const char* Text;
    std::size_t Width;
    std::vector<std::string> Lines;
  } cases[] = {
      {"", 5, {""}},
      {"abc", 5, {"abc"}},
      {"abcde", 5, {"abcde"}},
      {"abc def", 5, {"abc", "def"}},
      {"abcde fgh", 5, {"abcde", "fgh"}},  // the blank just past the width
      {"abcdefgh", 5, {"abcde", "fgh"}},   // no blank: cut at the width
      {"ab cdefghij", 5, {"ab", "cdefg", "hij"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.Text, c.Width), c.Lines) << c.Text;
}

}  // namespace
}  // namespace marlo::sysop
