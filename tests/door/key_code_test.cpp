#include "door/key_code.h"

#include <gtest/gtest.h>

#include <string>

namespace marlo::door {
namespace {

TEST(KeyCodeTest, FirstTwoBytesLowByteFirst) {
  struct Case {
    std::string Text;
    int Code;
  } cases[] = {
      {"", 0},
      {"y", 'y'},
      {"\r", kKeyEnter},
      {"\xE9", 0xE9},  // a code page 437 letter keeps its own code
      {std::string("\0H", 2), kKeyUp},
      {std::string("\0P", 2), kKeyDown},
      {std::string("\0K", 2), kKeyLeft},
      {std::string("\0M", 2), kKeyRight},
      {std::string("\0G", 2), kKeyHome},
      {std::string("\0=", 2), kKeyF3},
      {std::string("\0D", 2), kKeyF10},
      {std::string("\0\x2D", 2), kKeyAltX},
      {std::string("\0\x31", 2), kKeyAltN},
      {"ab", 'a' | ('b' << 8)},
      {"abc", 'a' | ('b' << 8)},  // only two bytes count
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCode(c.Text), c.Code) << testing::PrintToString(c.Text);
}

}  // namespace
}  // namespace marlo::door
