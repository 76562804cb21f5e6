// The league exchange under faults: marlo-sysop's export and import, each killed at every write,
// flush, rename and open it makes (one run per step), and failing there with a full disk and a
// failing disk, through the preloaded library of the door's fault tests. After each fault the
// same command is run again without one; then nothing is lost and nothing doubled: the import
// leaves exactly what an import without faults leaves, and the packets of an export (the one of
// the faulted run, if it got out, and the one of the run after it) deliver each note once.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/program_run.h"
#include "platform/text_field.h"
#include "sysop/league_fixture.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"

namespace marlo::sysop {
namespace {

namespace fs = std::filesystem;

constexpr char kClock[] = "1996-02-15T14:05:09";

struct Strike {
  const char* Call;
  const char* Do;
  int Nth;
};

std::ostream& operator<<(std::ostream& out, const Strike& strike) {
  return out << strike.Do << " at " << strike.Call << " " << strike.Nth;
}

// Every kind of step, and what each is made to do: killed there, and failing as a full disk and
// a failing disk would.
struct Step {
  const char* Call;
  std::vector<const char*> Failures;
};
const Step kSteps[] = {
    {"write", {"halfkill", "ENOSPC", "EIO"}},
    {"fsync", {"EIO"}},
    {"rename", {"EIO"}},
    {"open", {"ENOSPC", "EIO"}},
};

// What a board's folder holds after the exchange, as far as it matters: the standings, the live
// notes (in any slots), the top ten and the league state.
struct Outcome {
  std::string Standings;
  std::multiset<std::string> LiveNotes;
  std::string TopTen;
  std::string State;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "MARLO.ISC of " << outcome.Standings.size() << " bytes, " << outcome.LiveNotes.size()
       << " live notes, MARLO.T10 of " << outcome.TopTen.size() << " bytes, MARLO.LGS:\n"
       << outcome.State;
}

class ExchangeFaultTest : public LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    MakeBoards({"Board A", "Board B"});
    In("Board A", [] { WritePlayers({Player("ANN", 120, "02-15-96")}); });
    WriteNote("Board A", "ANN", "CAROL", "Board B", "from Ann");
    In("Board B", [] { WritePlayers({Player("CAROL", 300), Player("BOB", 40)}); });
    for (int k = 0; k < 3; ++k) {
      WriteNote("Board B", "BOB", "PLAYER " + std::to_string(k), "Board A",
                "from Bob " + std::to_string(k));
    }
    // Board B has stored Ann's note: its packet acknowledges it.
    Import("Board B", {Export("Board A").Path});
  }

  static Outcome OutcomeOf(const fs::path& folder) {
    Outcome outcome;
    outcome.Standings = Read((folder / "MARLO.ISC").string());
    const std::string notes = Read((folder / "MARLO.MSG").string());
    EXPECT_EQ(notes.size() % messages::kMessageRecordSize, 0u) << "MARLO.MSG holds a part record";
    for (std::size_t at = 0; at + messages::kMessageRecordSize <= notes.size();
         at += messages::kMessageRecordSize) {
      const std::string record = notes.substr(at, messages::kMessageRecordSize);
      if (record[0] == 0 && record[1] == 0) outcome.LiveNotes.insert(record);
    }
    outcome.TopTen = Read((folder / "MARLO.T10").string());
    outcome.State = Read((folder / kLeagueStateFileName).string());
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      EXPECT_FALSE(file.path().filename().string().ends_with(".tmp"))
          << "left behind: " << file.path();
    }
    return outcome;
  }

  // A fresh copy of a board's folder.
  fs::path CopyOf(const std::string& bbs, const std::string& name) const {
    const fs::path copy = root_ / name;
    fs::remove_all(copy);
    fs::copy(root_ / FolderOf(bbs), copy, fs::copy_options::recursive);
    return copy;
  }

  static e2e::ProgramResult Sysop(const fs::path& folder, const std::vector<std::string>& args,
                                  const Strike* strike = nullptr) {
    e2e::Environment env = {{"MARLO_TEST_CLOCK", kClock}};
    if (strike != nullptr) {
      env.insert(env.end(), {{"LD_PRELOAD", MARLO_FAULT_SHIM},
                             {"MARLO_FAULT_CALL", strike->Call},
                             {"MARLO_FAULT_FILE", ""},
                             {"MARLO_FAULT_DO", strike->Do},
                             {"MARLO_FAULT_NTH", std::to_string(strike->Nth)}});
    }
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--config", "NODE1.CFG"});
    return e2e::RunProgram(MARLO_SYSOP_BINARY, all, folder.string(), env);
  }

  // Runs `attempt` once with each fault: a kill at each call of each kind, counting the calls
  // until a run is no longer killed, then each failure at each of those calls. `attempt` gets
  // the fault and returns the faulted run; afterwards `check` looks at what is left. Returns how
  // many runs met their fault.
  template <typename Attempt, typename Check>
  static int WithEachFault(Attempt attempt, Check check) {
    int struck = 0;
    for (const Step& step : kSteps) {
      int calls = 0;
      for (int nth = 1;; ++nth) {
        const Strike kill{step.Call, "kill", nth};
        SCOPED_TRACE(::testing::Message() << kill);
        const e2e::ProgramResult run = attempt(kill);
        if (run.Exited) {
          EXPECT_EQ(run.Status, 0) << run.Output;
          check();
          break;  // no call left to kill at
        }
        ++struck;
        ++calls;
        check();
      }
      for (const char* failure : step.Failures) {
        for (int nth = 1; nth <= calls; ++nth) {
          const Strike fail{step.Call, failure, nth};
          SCOPED_TRACE(::testing::Message() << fail);
          const e2e::ProgramResult run = attempt(fail);
          // A failure the program may pass over (the flush of a folder) ends normally.
          EXPECT_TRUE(!run.Exited || run.Status == 0 || run.Status == 3) << run.Output;
          struck += !run.Exited || run.Status == 3;
          check();
        }
      }
    }
    return struck;
  }
};

TEST_F(ExchangeFaultTest, AnImportKilledOrFailingAnywhereEndsAsOneWithoutFaults) {
  const std::string packet =
      In("Board B", [&] { return fs::absolute(Export("Board B").Path).string(); });
  const fs::path reference = CopyOf("Board A", "A.reference");
  const e2e::ProgramResult clean = Sysop(reference, {"exchange", "import", packet});
  ASSERT_TRUE(clean.Exited && clean.Status == 0) << clean.Output;
  const Outcome expected = OutcomeOf(reference);
  ASSERT_EQ(expected.LiveNotes.size(), 3u) << "Bob's three notes; Ann's acknowledged note gone";

  const fs::path folder = root_ / "A.try";
  const int struck = WithEachFault(
      [&](const Strike& strike) {
        CopyOf("Board A", "A.try");
        return Sysop(folder, {"exchange", "import", packet}, &strike);
      },
      [&] {
        const e2e::ProgramResult again = Sysop(folder, {"exchange", "import", packet});
        ASSERT_TRUE(again.Exited && again.Status == 0) << again.Output;
        EXPECT_EQ(OutcomeOf(folder), expected);
      });
  EXPECT_GT(struck, 20);
}

TEST_F(ExchangeFaultTest, AnExportKilledOrFailingAnywhereLosesAndDoublesNoNote) {
  const fs::path folder = root_ / "B.try";
  const std::vector<std::string> exportTo = {"exchange", "export", (root_ / "out.try").string()};
  const int struck = WithEachFault(
      [&](const Strike& strike) {
        CopyOf("Board B", "B.try");
        fs::remove_all(root_ / "out.try");
        return Sysop(folder, exportTo, &strike);
      },
      [&] {
        const e2e::ProgramResult again = Sysop(folder, exportTo);
        ASSERT_TRUE(again.Exited && again.Status == 0) << again.Output;
        // Board A takes whatever packets got out, in both orders.
        std::vector<std::string> packets;
        for (const fs::directory_entry& file : fs::directory_iterator(root_ / "out.try")) {
          if (!file.path().filename().string().starts_with(".")) packets.push_back(file.path());
        }
        ASSERT_FALSE(packets.empty());
        for (int order = 0; order < 2; ++order) {
          const fs::path receiver = CopyOf("Board A", "A.try");
          for (const std::string& p : packets) {
            const e2e::ProgramResult taken = Sysop(receiver, {"exchange", "import", p});
            ASSERT_TRUE(taken.Exited && taken.Status == 0) << taken.Output;
          }
          std::map<std::string, int> stored;
          for (const std::string& record : OutcomeOf(receiver).LiveNotes) {
            const std::string text(platform::TrimRight(record.substr(132, 80)));
            if (text.starts_with("from Bob")) ++stored[text];
          }
          EXPECT_EQ(stored, (std::map<std::string, int>{
                                {"from Bob 0", 1}, {"from Bob 1", 1}, {"from Bob 2", 1}}));
          std::reverse(packets.begin(), packets.end());
        }
        // Board B's notes still wait, each with the identity its packets gave it.
        std::set<std::string> ids;
        for (const std::string& record : OutcomeOf(folder).LiveNotes) {
          if (record.substr(132, 8) == "from Bob") ids.insert(record.substr(976, 15));
        }
        EXPECT_EQ(ids.size(), 3u);
      });
  EXPECT_GT(struck, 15);
}

}  // namespace
}  // namespace marlo::sysop
