#include "platform/text_number.h"

#include <gtest/gtest.h>

#include <string>

namespace marlo::platform {
namespace {

TEST(TextNumberTest, LeadingNumberAndRounding) {
  struct Case {
    const char* Text;
    double Leading;
    double Whole;
  } cases[] = {
      {"", 0, 0},         {"   ", 0, 0},        {"abc", 0, 0},     {"x12", 0, 0},   {"12", 12, 12},
      {"  \t 7", 7, 7},   {"12 games", 12, 12}, {"3,5", 3, 3},     {"-5", -5, -5},  {"+5", 5, 5},
      {"-", 0, 0},        {".", 0, 0},          {"- 5", 0, 0},     {"2.5", 2.5, 2}, {"3.5", 3.5, 4},
      {"-2.5", -2.5, -2}, {"-3.5", -3.5, -4},   {"2.51", 2.51, 3}, {".5", 0.5, 0},  {"1.5", 1.5, 2},
      {"4.", 4, 4},       {"1e3", 1, 1},        {"1.2.3", 1.2, 1}, {"inf", 0, 0},   {"nan", 0, 0},
      {"0x1F", 0, 0},     {"007", 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.Text), c.Leading) << '"' << c.Text << '"';
    EXPECT_DOUBLE_EQ(WholeNumber(c.Text), c.Whole) << '"' << c.Text << '"';
  }
}

TEST(TextNumberTest, FieldsSaturateInsteadOfOverflowing) {
  struct Case {
    const char* Text;
    int Int16;
    long Int32;
  } cases[] = {
      {"32767", 32767, 32767},
      {"32768", 32767, 32768},
      {"-32768", -32768, -32768},
      {"-40000", -32768, -40000},
      {"99999999999", 32767, 2147483647},
      {"-99999999999", -32768, -2147483648L},
      {"32766.5", 32766, 32766},
      {"  299 ", 299, 299},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Int16FromText(c.Text), c.Int16) << c.Text;
    EXPECT_EQ(Int32FromText(c.Text), c.Int32) << c.Text;
  }
}

TEST(TextNumberTest, EndlessDigitsStayBounded) {
  const std::string huge = std::string(400, '9');
  EXPECT_EQ(Int16FromText(huge), 32767);
  EXPECT_EQ(Int16FromText("-" + huge), -32768);
  EXPECT_EQ(Int16FromText(std::string(400, '0') + "5"), 5);
  EXPECT_EQ(Int16FromText("0." + std::string(400, '0') + "1"), 0);
}

}  // namespace
}  // namespace marlo::platform
