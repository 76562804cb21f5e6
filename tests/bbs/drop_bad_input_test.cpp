// Hostile and broken drop files: every reader either fills the caller state or raises error 6
// (a number too large for its field); nothing else escapes, and what was read can be written.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using droptest::Fixture;
using droptest::kNow;

struct TextReader {
  const char* Fixture;
  std::function<void(std::string_view, CallerState&)> Read;
  std::function<std::string(const CallerState&)> Write;  // empty for GTUSER.BBS
};

const std::vector<TextReader>& Readers() {
  static const std::vector<TextReader> readers = {
      {"DOOR.SYS", [](std::string_view s, CallerState& c) { ParseDoorSys(s, kNow, c); },
       FormatDoorSys},
      {"CALLINFO.BBS", [](std::string_view s, CallerState& c) { ParseCallinfoBbs(s, c); },
       FormatCallinfoBbs},
      {"DORINFO2.DEF", [](std::string_view s, CallerState& c) { ParseDorinfoDef(s, kNow, c); },
       FormatDorinfoDef},
      {"SFDOORS.DAT", [](std::string_view s, CallerState& c) { ParseSfdoorsDat(s, kNow, c); },
       FormatSfdoorsDat},
      {"wildcat/USERINFO.DAT", [](std::string_view s, CallerState& c) { ParseUserinfoDat(s, c); },
       FormatUserinfoDat},
      {"GTUSER.BBS", [](std::string_view s, CallerState& c) { ParseGtuserBbs(s, kNow, c); }, {}},
      {"TRIBBS.SYS", [](std::string_view s, CallerState& c) { ParseTribbsSys(s, kNow, c); },
       FormatTribbsSys},
  };
  return readers;
}

// Reads (and writes back) one input; returns the error number raised, 0 for none.
int Outcome(const TextReader& reader, std::string_view content) {
  CallerState caller;
  caller.DropFilePath = "DORINFO1.DEF";
  try {
    reader.Read(content, caller);
  } catch (const platform::DoorError& error) {
    return error.Number();
  }
  if (reader.Write) {
    const std::string written = reader.Write(caller);
    EXPECT_LE(droptest::CrLfLines(written).size(), 52u);
  }
  return 0;
}

TEST(DropBadInput, TruncatedFilesReadWithoutError) {
  for (const TextReader& reader : Readers()) {
    const std::string content = Fixture(reader.Fixture);
    for (std::size_t length = 0; length <= content.size(); ++length) {
      EXPECT_EQ(Outcome(reader, content.substr(0, length)), 0)
          << reader.Fixture << " cut at " << length;
    }
  }
}

TEST(DropBadInput, RandomBytesAreReadOrOverflow) {
  std::mt19937 random(20260314);
  // Half the inputs are drawn from the bytes numbers and lines are made of.
  constexpr std::string_view kNumeric = "0123456789 .-\r\n";
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> numericByte(0, kNumeric.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 700);
  for (const TextReader& reader : Readers()) {
    for (int round = 0; round < 300; ++round) {
      std::string content(length(random), '\0');
      for (char& ch : content) {
        ch = round % 2 == 1 ? kNumeric[numericByte(random)] : static_cast<char>(byte(random));
      }
      const int error = Outcome(reader, content);
      EXPECT_TRUE(error == 0 || error == platform::kOverflow)
          << reader.Fixture << " raised " << error;
    }
  }
}

TEST(DropBadInput, LongLinesAndHugeNumbers) {
  for (const TextReader& reader : Readers()) {
    const std::vector<std::string> lines = droptest::CrLfLines(Fixture(reader.Fixture));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> longLine = lines;
      longLine[i] = std::string(100000, 'x');
      EXPECT_EQ(Outcome(reader, droptest::JoinCrLf(longLine)), 0)
          << reader.Fixture << " line " << i + 1;
      std::vector<std::string> hugeNumber = lines;
      hugeNumber[i] = std::string(5000, '9');
      const int error = Outcome(reader, droptest::JoinCrLf(hugeNumber));
      EXPECT_TRUE(error == 0 || error == platform::kOverflow)
          << reader.Fixture << " line " << i + 1;
    }
  }
  // A file of nothing but line ends, and one without any.
  for (const TextReader& reader : Readers()) {
    EXPECT_EQ(Outcome(reader, std::string(100000, '\n')), 0) << reader.Fixture;
    EXPECT_EQ(Outcome(reader, std::string(100000, 'A')), 0) << reader.Fixture;
  }
}

}  // namespace
}  // namespace marlo::bbs
