#include "door/error_log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"

namespace marlo::door {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "marlo-log-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    log_ = dir_ / kErrorLogName;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  fs::path log_;
};

TEST(ErrorLogLineTest, NumbersCarryASignPlaceAndATrailingBlank) {
  struct Case {
    int Number, Location;
    platform::ClockTime When;
    const char* Line;
  } cases[] = {
      {53, 30, {1996, 2, 15, 14, 5, 9},
       "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09"},
      {99, 0, {2024, 12, 31, 23, 59, 59},
       "Hinges: ERROR #  99  in Line 0  ON 12-31-2024 AT 23:59:59"},
      {7, -1, {2000, 1, 1, 0, 0, 0}, "Hinges: ERROR #  7  in Line-1  ON 01-01-2000 AT 00:00:00"},
      {-5, 12345, {1999, 9, 9, 9, 9, 9},
       "Hinges: ERROR # -5  in Line 12345  ON 09-09-1999 AT 09:09:09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatErrorLogLine(c.Number, c.Location, c.When), c.Line);
  }
}

TEST_F(ErrorLogTest, CreatesTheLogAndAppendsCrLfLines) {
  AppendErrorLogLine("first", log_.c_str());
  EXPECT_EQ(ReadWhole(log_), "first\r\n");
  AppendErrorLogLine("second", log_.c_str());
  EXPECT_EQ(ReadWhole(log_), "first\r\nsecond\r\n");
}

TEST_F(ErrorLogTest, AFailureToOpenIsRaised) {
  const fs::path missing = dir_ / "no-such-directory" / kErrorLogName;
  try {
    AppendErrorLogLine("line", missing.c_str());
    FAIL() << "no failure raised";
  } catch (const platform::DoorError& e) {
    EXPECT_EQ(e.Number(), platform::kFileNotFound);
  }
}

// Nodes append at the same time: every line must arrive whole.
TEST_F(ErrorLogTest, ConcurrentWritersNeverInterleave) {
  constexpr int kWriters = 2;
  constexpr int kLines = 300;
  const std::string lines[kWriters] = {std::string(70, 'a'), std::string(90, 'b')};
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      for (int i = 0; i < kLines; ++i) AppendErrorLogLine(lines[w], log_.c_str());
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::istringstream log(ReadWhole(log_));
  int counts[kWriters] = {};
  for (std::string line; std::getline(log, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    if (line == lines[0]) {
      ++counts[0];
    } else {
      ASSERT_EQ(line, lines[1]);
      ++counts[1];
    }
  }
  EXPECT_EQ(counts[0], kLines);
  EXPECT_EQ(counts[1], kLines);
}

}  // namespace
}  // namespace marlo::door
