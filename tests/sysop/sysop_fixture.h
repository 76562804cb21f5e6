// A scratch directory that the test works in, as marlo-sysop works in the door's directory, and
// marlo-sysop run in-process on a command line with what it prints.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "messages/store/message_record.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "records/visit_values.h"
#include "support/process_state.h"
#include "support/temp_dir.h"
#include "sysop/sysop_program.h"

namespace marlo::sysop {

struct SysopRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

class SysopDirTest : public marlo::test::ProcessStateTest {
 public:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    dir_ = std::make_unique<test::TempDir>();
    std::filesystem::current_path(dir_->Path());
    setenv("MARLO_TEST_CLOCK", "1996-02-15T14:05:09", 1);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    dir_.reset();
  }

  static SysopRun Sysop(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    SysopRun run;
    run.Status = RunSysop(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }

  // A file of the working directory (or a path under it), its folders made as needed.
  static void Write(const std::string& path, const std::string& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  template <typename Record, typename Encode>
  static std::string Records(const std::vector<Record>& records, Encode encode) {
    std::string bytes;
    for (const Record& r : records) {
      const auto encoded = encode(r);
      bytes.append(encoded.begin(), encoded.end());
    }
    return bytes;
  }
  static void WritePlayers(const std::vector<records::PlayerRecord>& players) {
    Write(records::kPlayerFileName, Records(players, records::EncodePlayerRecord));
  }
  static void WriteNotes(const std::vector<messages::MessageRecord>& notes) {
    Write("MARLO.MSG", Records(notes, messages::EncodeMessageRecord));
  }
  static void WriteInterBbs(const records::InterBbsHeader& header,
                            const std::vector<records::InterBbsEntry>& entries) {
    const auto head = records::EncodeInterBbsHeader(header);
    Write(records::kInterBbsFileName,
          std::string(head.begin(), head.end()) + Records(entries, records::EncodeInterBbsEntry));
  }

  static records::PlayerRecord Player(const std::string& name, double score,
                                      const std::string& date = "02-14-96") {
    records::PlayerRecord p;
    p.CreatedMonth = date.substr(0, 2);
    p.Name = name;
    p.Score = score;
    p.TotalPlays = 3;
    p.PlaysToday = 1;
    p.LastPlayDate = date;
    return p;
  }
  static records::InterBbsEntry Entry(const std::string& bbs, const std::string& name, double score,
                                      const std::string& date = "02-14") {
    records::InterBbsEntry e;
    e.Bbs = bbs;
    e.Name = name;
    e.Score = score;
    e.Date = date;
    e.Plays = "    3";
    return e;
  }

  std::filesystem::path previous_;
  std::unique_ptr<test::TempDir> dir_;
};

}  // namespace marlo::sysop
