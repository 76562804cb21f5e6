// Callers on terminals of today. With MARLO_CHARSET=utf8 the door sends UTF-8; read through a
// UTF-8 terminal the whole visit shows the same characters, colours and cursor as the code page
// 437 visit read through a code page 437 terminal. With MARLO_CHARSET=auto the door asks the
// terminal once and follows its answer; a terminal that never answers gets code page 437.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/visit_fixture.h"
#include "platform/cursor_probe.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

struct Snapshot {
  std::vector<ScreenCell> Cells;
  int Row = 0;
  int Col = 0;
  std::string Text;  // for failure messages
  friend bool operator==(const Snapshot& a, const Snapshot& b) {
    return a.Cells == b.Cells && a.Row == b.Row && a.Col == b.Col;
  }
};

Snapshot Take(const EmulatedScreen& screen) {
  Snapshot s;
  for (int row = 1; row <= screen.Rows(); ++row)
    for (int col = 1; col <= screen.Cols(); ++col) s.Cells.push_back(screen.CellAt(row, col));
  s.Row = screen.CursorRow();
  s.Col = screen.CursorCol();
  s.Text = screen.Dump();
  return s;
}

class CallerCharsetTest : public VisitTest {
 protected:
  // One visit: the title, the table, the standings, back to the BBS. The screens at each step.
  std::vector<Snapshot> Visit() {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Path()))
      fs::remove_all(entry.path());
    DoorProcess& door = Start(7);
    EXPECT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
    std::vector<Snapshot> screens;
    Settle();
    screens.push_back(Take(Screen()));
    Key("n");
    screens.push_back(Take(Screen()));
    Key("q");
    screens.push_back(Take(Screen()));
    Key("\r");
    ExpectBackAtTheBbs();
    screens.push_back(Take(Screen()));
    return screens;
  }

  // The same visit on a code page 437 terminal with MARLO_CHARSET unset, made once.
  void MakeReference() {
    if (!reference_.empty()) return;
    reference_ = Visit();
    referenceBytes_ = Door().CallerBytes();
  }

  void ExpectSameScreens(const std::vector<Snapshot>& screens) {
    ASSERT_EQ(screens.size(), reference_.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
      SCOPED_TRACE("screen " + std::to_string(i + 1));
      EXPECT_TRUE(screens[i] == reference_[i])
          << "code page 437:\n"
          << reference_[i].Text << "this one:\n"
          << screens[i].Text << "cursor " << reference_[i].Row << "," << reference_[i].Col
          << " against " << screens[i].Row << "," << screens[i].Col;
    }
  }

  static inline std::vector<Snapshot> reference_;
  static inline std::string referenceBytes_;
};

TEST_F(CallerCharsetTest, Utf8VisitLooksLikeTheCp437Visit) {
  MakeReference();
  extraEnv_ = {{"MARLO_CHARSET", "utf8"}};
  launch_.CallerUtf8 = true;
  ExpectSameScreens(Visit());
  const std::string& bytes = Door().CallerBytes();
  EXPECT_NE(bytes.find("\x1B[2J\x1B[H"), std::string::npos) << "a clear screen homes the cursor";
  EXPECT_NE(bytes.find("\u2665"), std::string::npos) << "a suit as Unicode";
  EXPECT_EQ(bytes.find(platform::kCursorProbe), std::string::npos) << "no probe without auto";
}

TEST_F(CallerCharsetTest, AutoFollowsTheTerminalsAnswer) {
  MakeReference();
  struct Case {
    const char* Name;
    bool Utf8Terminal;
    bool Answers;
    bool SendsUtf8;
  } cases[] = {
      {"a UTF-8 terminal", true, true, true},
      {"a code page 437 terminal", false, true, false},
      {"a terminal that never answers", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    extraEnv_ = {{"MARLO_CHARSET", "auto"}};
    launch_.CallerUtf8 = c.Utf8Terminal;
    launch_.CallerAnswers = c.Answers;
    ExpectSameScreens(Visit());
    const std::string& bytes = Door().CallerBytes();
    const std::string probe =
        std::string(platform::kCursorProbe) + std::string(platform::kCursorProbeErase);
    EXPECT_EQ(bytes.substr(0, probe.size()), probe) << "asked once, first, and erased";
    EXPECT_EQ(bytes.find(platform::kCursorProbe, 1), std::string::npos);
    EXPECT_EQ(bytes.find("\u2665") != std::string::npos, c.SendsUtf8);
    if (!c.SendsUtf8) {
      EXPECT_EQ(bytes.substr(probe.size()), referenceBytes_) << "the code page 437 bytes";
    }
  }
}

// The bytes with MARLO_CHARSET unset are the bytes the door has always sent: the other visit
// tests hold them byte for byte; here, that cp437 named sends the same.
TEST_F(CallerCharsetTest, Cp437NamedIsTheDefault) {
  MakeReference();
  extraEnv_ = {{"MARLO_CHARSET", "cp437"}};
  ExpectSameScreens(Visit());
  EXPECT_EQ(Door().CallerBytes(), referenceBytes_);
}

}  // namespace
}  // namespace marlo::e2e
