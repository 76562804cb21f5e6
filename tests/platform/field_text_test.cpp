#include "platform/field_text.h"

#include <array>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(FieldTextTest, HoldsTheTextFilledOrCutToItsWidth) {
  struct Case {
    const char* Text;
    const char* Held;
  } cases[] = {{"", "     "},
               {"AB", "AB   "},
               {"ABCDE", "ABCDE"},
               {"ABCDEFG", "ABCDE"},
               {"A\x01 \xB0", "A\x01 \xB0 "}};
  for (const Case& c : cases) {
    EXPECT_EQ(FieldText<5>(c.Text).View(), std::string_view(c.Held)) << c.Text;
    EXPECT_EQ(FieldText<5>(std::string(c.Text)).View(), std::string_view(c.Held)) << c.Text;
  }
  EXPECT_EQ(FieldText<3>().View(), "   ");
}

TEST(FieldTextTest, EqualOnlyToTheWholeFieldItHolds) {
  const FieldText<5> ab("AB");
  EXPECT_TRUE(ab == "AB   ");
  EXPECT_FALSE(ab == "AB") << "a field compares with its blanks";
  EXPECT_TRUE(std::string("AB   ") == ab);
  EXPECT_TRUE(ab == FieldText<5>("AB   "));
  EXPECT_TRUE(ab != FieldText<5>("ABC"));
  EXPECT_EQ(ab.substr(0, 2), "AB");
  EXPECT_TRUE(FieldText<5>("..ANN").starts_with(".."));
  std::ostringstream shown;
  shown << ab;
  EXPECT_EQ(shown.str(), "AB   ");
}

TEST(FieldTextTest, ReadFromAStoredFieldByteForByte) {
  const std::array<Byte, 4> stored = {'J', 0x00, 0xFF, ' '};
  const FieldText<4> text = ReadFieldText(std::span<const Byte, 4>(stored));
  EXPECT_EQ(text.View(), std::string_view("J\0\xFF ", 4));
}

}  // namespace
}  // namespace marlo::platform
