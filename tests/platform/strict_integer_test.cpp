#include "platform/strict_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlo::platform {
namespace {

struct IntegerCase {
  const char* Name;
  std::string_view Text;
  std::optional<int> Expected;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, TakesOnlyANumberAndNothingElse) {
  EXPECT_EQ(ParseInteger<int>(GetParam().Text, -100, 100), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerTest,
    testing::Values(IntegerCase{"Zero", "0", 0}, IntegerCase{"Positive", "42", 42},
                    IntegerCase{"Negative", "-7", -7}, IntegerCase{"LeadingZeros", "007", 7},
                    IntegerCase{"AtTheTop", "100", 100}, IntegerCase{"AtTheBottom", "-100", -100},
                    IntegerCase{"AboveTheRange", "101", std::nullopt},
                    IntegerCase{"BelowTheRange", "-101", std::nullopt},
                    IntegerCase{"Empty", "", std::nullopt},
                    IntegerCase{"PlusSign", "+5", std::nullopt},
                    IntegerCase{"LeadingBlank", " 5", std::nullopt},
                    IntegerCase{"TrailingBlank", "5 ", std::nullopt},
                    IntegerCase{"TrailingText", "5x", std::nullopt},
                    IntegerCase{"Fraction", "5.0", std::nullopt},
                    IntegerCase{"Letters", "abc", std::nullopt},
                    IntegerCase{"SignAlone", "-", std::nullopt},
                    IntegerCase{"Hexadecimal", "0x10", std::nullopt}),
    [](const testing::TestParamInfo<IntegerCase>& param) { return std::string(param.param.Name); });

TEST(ParseIntegerLimits, ANumberBeyondTheTypeIsRefusedNotWrapped) {
  EXPECT_EQ(ParseInteger<std::int32_t>("2147483647"), 2147483647);
  EXPECT_EQ(ParseInteger<std::int32_t>("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInteger<std::int32_t>("99999999999"), std::nullopt);
  EXPECT_EQ(ParseInteger<std::uint16_t>("65535"), 65535);
  EXPECT_EQ(ParseInteger<std::uint16_t>("65536"), std::nullopt);
  EXPECT_EQ(ParseInteger<unsigned>("-1"), std::nullopt);
}

}  // namespace
}  // namespace marlo::platform
