#include "bbs/drop_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"

namespace marlo::bbs {
namespace {

struct NumberCase {
  std::string Text;
  std::int32_t Expected;
};

TEST(DropNumber, LeadingNumberRoundedHalfToEven) {
  const NumberCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"   ", 0},
      {"-", 0},
      {".", 0},
      {"42", 42},
      {"  42", 42},
      {"+7", 7},
      {"-13", -13},
      {" -13 ", -13},
      {"0042", 42},
      {"12abc", 12},
      {"38400 BAUD", 38400},
      {"01/31/96", 1},
      {"17:58", 17},
      {"1,2,3", 1},
      {"805-493", 805},
      {"4:59 pm", 4},
      {"- 5", 0},
      {"12 34", 12},
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"1.5", 2},
      {"2.5000001", 3},
      {"2.4999", 2},
      {".6", 1},
      {"7.", 7},
      {"1E3", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0." + std::string(500, '0') + "1", 0},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberToInt32(c.Text), c.Expected) << '"' << c.Text << '"';
  }
}

TEST(DropNumber, SixteenBitRange) {
  EXPECT_EQ(NumberToInt16("32767"), 32767);
  EXPECT_EQ(NumberToInt16("-32768"), -32768);
  EXPECT_EQ(NumberToInt16("32767.4"), 32767);
  EXPECT_EQ(NumberToInt16("-32768.5"), -32768);  // half to even stays inside
}

TEST(DropNumber, TooLargeForItsFieldIsOverflowAtTheGivenLocation) {
  const char* int16Overflows[] = {"32768", "-32769", "32767.5", "99999", "65536"};
  for (const char* text : int16Overflows) {
    try {
      NumberToInt16(text, 30);
      ADD_FAILURE() << text << " did not overflow";
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kOverflow) << text;
      EXPECT_EQ(error.Location(), 30) << text;
    }
  }
  const std::string int32Overflows[] = {"2147483648", "-2147483649", "99999999999999999999999",
                                        "9223372036854775808", std::string(1000, '9')};
  for (const std::string& text : int32Overflows) {
    EXPECT_THROW(NumberToInt32(text), platform::DoorError) << text;
  }
  EXPECT_THROW(CheckedInt16(40000), platform::DoorError);
  EXPECT_EQ(CheckedInt16(-32768), -32768);
}

TEST(DropNumber, Formatting) {
  EXPECT_EQ(FormatNumber(45), "45");
  EXPECT_EQ(FormatNumber(-3), "-3");
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumberWithBlank(45), " 45");
  EXPECT_EQ(FormatNumberWithBlank(0), " 0");
  EXPECT_EQ(FormatNumberWithBlank(-3), "-3");
}

struct SplitCase {
  std::string Content;
  std::size_t MaxLines;
  std::vector<std::string> Lines;
};

TEST(DropLines, SplitsEveryLineEnding) {
  const SplitCase cases[] = {
      {"", 5, {}},
      {"a\r\nb\r\n", 5, {"a", "b"}},
      {"a\nb\n", 5, {"a", "b"}},
      {"a\r\nb\nc\r\n", 5, {"a", "b", "c"}},
      {"a\rb\r", 5, {"a", "b"}},
      {"a\r\nb", 5, {"a", "b"}},  // last line without an end
      {"a\r\n\r\n\r\nb", 5, {"a", "", "", "b"}},
      {"\n", 5, {""}},
      {"a\nb\nc\nd", 2, {"a", "b"}},
      {"a\r\nb\r\n\x1A", 5, {"a", "b"}},  // DOS end-of-text mark
      {"a\r\nb\x1A"
       "c\r\nd",
       5,
       {"a", "b"}},
      {std::string("a\0b\r\n", 5), 5, {std::string("a\0b", 3)}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitDropLines(c.Content, c.MaxLines), c.Lines) << c.Content;
  }
}

TEST(DropLines, LongLineIsCutWithoutSpillingIntoTheNext) {
  const std::string content = std::string(kMaxDropLineLength + 500, 'x') + "\r\nsecond\r\n";
  const std::vector<std::string> lines = SplitDropLines(content, 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kMaxDropLineLength, 'x'));
  EXPECT_EQ(lines[1], "second");
}

TEST(DropLines, MissingLinesReadEmptyAndJoinEndsEachWithCrLf) {
  const std::vector<std::string> lines = {"one", "", "three"};
  EXPECT_EQ(DropLine(lines, 1), "one");
  EXPECT_EQ(DropLine(lines, 3), "three");
  EXPECT_EQ(DropLine(lines, 4), "");
  EXPECT_EQ(DropLine(lines, 0), "");
  EXPECT_EQ(JoinDropLines(lines), "one\r\n\r\nthree\r\n");
}

TEST(DropStrings, MidAndRight) {
  EXPECT_EQ(Mid("COM2:", 4), "2:");
  EXPECT_EQ(Mid("COM", 4), "");
  EXPECT_EQ(Mid("ab", 0), "");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 5, 9), "ef");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 12), "abc");
  EXPECT_EQ(Right("", 2), "");
}

}  // namespace
}  // namespace marlo::bbs
