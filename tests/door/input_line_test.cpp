#include "door/input_line.h"

#include <gtest/gtest.h>

#include <string>

namespace marlo::door {
namespace {

// Types text as GetKey does with echo on, from column `col`: every character moves the output
// position on (at most to 80), and a wrap continues on the next row after the carried word.
struct Typist {
  InputLine Line;
  int Row = 5;
  int Col = 1;
  int Wraps = 0;

  explicit Typist(int startCol) : Col(startCol) { Line.StartCol = startCol; }

  void Type(const std::string& text) {
    for (char ch : text) {
      Line.Text += ch;
      Col = std::min(Col + 1, kLastColumn);
      if (auto wrap = WrapAfterEcho(Line, Col)) {
        ++Wraps;
        ++Row;
        Col = 1 + static_cast<int>(wrap->Tail.size());
      }
    }
  }
};

TEST(InputLineTest, WrapCarriesTheLastWordToTheNextLine) {
  InputLine line;
  line.Text = std::string(70, 'x') + " " + std::string(8, 'y');  // 79 characters from column 1
  std::optional<WrapStep> wrap = WrapAfterEcho(line, 80);
  ASSERT_TRUE(wrap.has_value());
  EXPECT_EQ(wrap->Tail, "yyyyyyyy");
  EXPECT_EQ(wrap->TailCol, 72);  // where the first "y" stands
  ASSERT_EQ(line.Wrapped.size(), 1u);
  EXPECT_EQ(line.Wrapped[0], std::string(70, 'x') + " ");
  EXPECT_EQ(line.Text, "yyyyyyyy");
}

TEST(InputLineTest, NoWrapBeforeColumn80WithoutABlankOrWithAFullList) {
  InputLine line;
  line.Text = "a b";
  EXPECT_FALSE(WrapAfterEcho(line, 79).has_value());

  line.Text = std::string(85, 'w');  // a word longer than the line piles up at column 80
  EXPECT_FALSE(WrapAfterEcho(line, 80).has_value());

  line.Text = "last word";
  line.Wrapped.assign(kMaxWrappedLines, "x ");
  EXPECT_FALSE(WrapAfterEcho(line, 80).has_value());
  EXPECT_EQ(line.Wrapped.size(), kMaxWrappedLines);
  EXPECT_EQ(line.Text, "last word");
}

TEST(InputLineTest, LongAnswerJoinsBackWhole) {
  Typist t(11);
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  t.Type(text);
  EXPECT_EQ(t.Wraps, 2);
  EXPECT_EQ(t.Line.Result(), text);
  EXPECT_EQ(t.Line.Length(), text.size());
  // The first line started at column 11; no wrapped line is wider than the screen.
  EXPECT_LE(static_cast<int>(t.Line.Wrapped[0].size()) + 10, kLastColumn);
  for (std::size_t i = 1; i < t.Line.Wrapped.size(); ++i)
    EXPECT_LE(t.Line.Wrapped[i].size(), static_cast<std::size_t>(kLastColumn));
}

TEST(InputLineTest, WrapsStopAfterTheListIsFullAndNothingIsLost) {
  Typist t(1);
  std::string text;
  while (text.size() < 30 * 80) text += "chat line ";
  t.Type(text);
  EXPECT_EQ(t.Wraps, static_cast<int>(kMaxWrappedLines));
  EXPECT_EQ(t.Line.Wrapped.size(), kMaxWrappedLines);
  EXPECT_EQ(t.Line.Result(), text);
  EXPECT_EQ(t.Col, kLastColumn);  // piling up at column 80
}

TEST(InputLineTest, BackspaceErasesAndStepsBackAcrossRows) {
  struct Case {
    int Row, Col;
    BackspaceStep Expected;
  } cases[] = {
      {5, 10, {BackspaceKind::EraseChar, 5, 9}},
      {5, 1, {BackspaceKind::EraseChar, 4, 80}},
  };
  for (const Case& c : cases) {
    InputLine line;
    line.Text = "abc";
    BackspaceStep step = EraseLast(line, c.Row, c.Col);
    EXPECT_EQ(step.Kind, c.Expected.Kind);
    EXPECT_EQ(step.Row, c.Expected.Row);
    EXPECT_EQ(step.Col, c.Expected.Col);
    EXPECT_EQ(line.Text, "ab");
  }
  InputLine empty;
  EXPECT_EQ(EraseLast(empty, 5, 10).Kind, BackspaceKind::None);
}

TEST(InputLineTest, BackspaceAtTheStartOfAWrappedLineReturnsToThePreviousOne) {
  InputLine line;
  line.StartCol = 30;
  line.Wrapped = {"first ", "second "};

  BackspaceStep step = EraseLast(line, 7, 1);
  EXPECT_EQ(step.Kind, BackspaceKind::Unwrap);
  EXPECT_EQ(step.Row, 6);
  EXPECT_EQ(step.Col, 8);  // after "second ", which began in column 1
  EXPECT_EQ(line.Text, "second ");

  line.Text.clear();
  step = EraseLast(line, 6, 1);
  EXPECT_EQ(step.Row, 5);
  EXPECT_EQ(step.Col, 36);  // after "first ", which began in the start column
  EXPECT_EQ(line.Text, "first ");
  EXPECT_TRUE(line.Wrapped.empty());

  // The next Backspace takes the trailing blank.
  step = EraseLast(line, 5, 36);
  EXPECT_EQ(step.Kind, BackspaceKind::EraseChar);
  EXPECT_EQ(line.Text, "first");
}

}  // namespace
}  // namespace marlo::door
