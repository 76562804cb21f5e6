#include "platform/line_telnet.h"

#include <string>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

using namespace std::string_literals;

struct Result {
  std::string Text;
  std::string Answers;
};

// Feeds `raw` in pieces of `piece` bytes (0 = all at once) to a filter that has greeted.
Result Feed(const std::string& raw, std::size_t piece) {
  TelnetFilter filter;
  filter.Greeting();
  Result r;
  if (piece == 0) piece = raw.size() + 1;
  for (std::size_t at = 0; at < raw.size(); at += piece)
    filter.Receive(std::string_view(raw).substr(at, piece), r.Text, r.Answers);
  return r;
}

TEST(TelnetFilterTest, TakesOutCommandsWhereverReadsSplitThem) {
  struct Case {
    const char* Name;
    std::string Raw;
    std::string Text;
    std::string Answers;
  } cases[] = {
      {"plain bytes", "abc\x01\x7F\x80\xFE"s, "abc\x01\x7F\x80\xFE"s, ""},
      {"doubled FF",
       "a\xFF\xFF"
       "b"s,
       "a\xFF"
       "b"s,
       ""},
      {"CR NUL", "a\r\0b"s, "a\rb", ""},
      {"CR LF", "a\r\nb"s, "a\rb", ""},
      {"CR CR LF", "\r\r\n"s, "\r\r", ""},
      {"LF alone", "a\nb"s, "a\nb", ""},
      {"NUL alone", "a\0b"s, "a\0b"s, ""},
      {"CR then FF", "\r\xFF\xFF"s, "\r\xFF"s, ""},
      {"two-byte commands",
       "a\xFF\xF1"
       "b\xFF\xF9"
       "c\xFF\xF6"
       "d\xFF\xF3"s,
       "abcd", ""},
      {"stray SE",
       "a\xFF\xF0"
       "b"s,
       "ab", ""},
      {"subnegotiation",
       "a\xFF\xFA\x18\x00"
       "ANSI\xFF\xF0"
       "b"s,
       "ab", ""},
      {"FF inside subnegotiation",
       "\xFF\xFA\x1F\xFF\xFF\x00\xFF\xF0"
       "z"s,
       "z", ""},
      {"agreement to our offers",
       "\xFF\xFD\x01\xFF\xFD\x03"
       "k"s,
       "k", ""},
      {"refused options", "\xFF\xFD\x18\xFF\xFB\x1F"s, "", "\xFF\xFC\x18\xFF\xFE\x1F"s},
      {"accepted options", "\xFF\xFB\x03\xFF\xFD\x00\xFF\xFB\x00"s, "",
       "\xFF\xFD\x03\xFF\xFB\x00\xFF\xFD\x00"s},
      {"repeated offer answered once", "\xFF\xFB\x03\xFF\xFB\x03"s, "", "\xFF\xFD\x03"s},
      {"our offer refused: no reply", "\xFF\xFE\x01"s, "", ""},
      {"enabled option switched off", "\xFF\xFD\x00\xFF\xFE\x00"s, "", "\xFF\xFB\x00\xFF\xFC\x00"s},
      {"their option switched off", "\xFF\xFB\x03\xFF\xFC\x03\xFF\xFC\x03"s, "",
       "\xFF\xFD\x03\xFF\xFE\x03"s},
      {"refusal of what is off: no reply", "\xFF\xFC\x18\xFF\xFE\x18"s, "", ""},
      {"CR, command, LF", "\r\xFF\xF1\n"s, "\r", ""},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(c.Name) + ", pieces of " + std::to_string(piece));
      const Result r = Feed(c.Raw, piece);
      EXPECT_EQ(r.Text, c.Text);
      EXPECT_EQ(r.Answers, c.Answers);
    }
  }
}

TEST(TelnetFilterTest, GreetsOnceWithEchoAndSuppressGoAhead) {
  TelnetFilter filter;
  EXPECT_EQ(filter.Greeting(), "\xFF\xFB\x01\xFF\xFB\x03"s);
  EXPECT_EQ(filter.Greeting(), "");
}

TEST(TelnetFilterTest, EncodeDoublesOnlyFF) {
  EXPECT_EQ(TelnetEncode(""), "");
  EXPECT_EQ(TelnetEncode("\xFF"), "\xFF\xFF");
  EXPECT_EQ(TelnetEncode("a\r\n\0\xFE\xFF\xFF"s), "a\r\n\0\xFE\xFF\xFF\xFF\xFF"s);
}

}  // namespace
}  // namespace marlo::platform
