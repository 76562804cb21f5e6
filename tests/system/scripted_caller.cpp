#include "system/scripted_caller.h"

#include <csignal>
#include <fstream>
#include <regex>

#include "e2e/harness/door_wait.h"
#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A hang-up or SIGTERM must have ended the door within this long.
constexpr auto kEndBound = std::chrono::seconds(2);
constexpr auto kQuiet = std::chrono::milliseconds(60);
// The door's notice while it updates the standings, waiting for MARLO.ISC if another program
// holds it. After the door's lock wait (10 s) it ends the wait in error 70, which the visit
// reports; the rest of this bound is for the update itself on a busy machine.
constexpr char kWorkingNotice[] = "One Moment Please....";
constexpr auto kWorkingBound = std::chrono::seconds(40);
const std::regex kNoteToken("B[0-9]+-[0-9]+");

const char* const kNumberNames[] = {"ZERO", "ONE",   "TWO",   "THREE", "FOUR", "FIVE",
                                    "SIX",  "SEVEN", "EIGHT", "NINE",  "TEN"};

// The first number after `name` in the row, when the row lists the name.
std::optional<long> ScoreAfterName(const std::string& row, const std::string& name) {
  const std::size_t at = row.find(name + " ");
  if (at == std::string::npos) return std::nullopt;
  std::size_t digits = row.find_first_not_of(' ', at + name.size());
  if (digits == std::string::npos || row[digits] < '0' || row[digits] > '9') return std::nullopt;
  return std::stol(row.substr(digits));
}

}  // namespace

std::string CallerName(int node) { return std::string("CALLER ") + kNumberNames[node % 11]; }

bool EndsNormally(int node) { return node % 2 == 0; }

void WriteNodeFiles(const SystemRun& run, int node) {
  std::array<std::string, 37> config = DefaultConfigLines();
  config[0] = "node" + std::to_string(node) + "/DOOR.SYS";
  config[5] = "99";           // games a day
  config[9] = "HOFCOPY.ASC";  // the hall-of-fame copies
  config[10] = "HOFCOPY.ANS";
  config[16] = "010=99/00";
  config[31] = run.InterBbs ? "1" : "0";
  config[33] = "0";  // every player in the standings
  std::string cfg;
  for (const std::string& line : config) cfg += line + "\r\n";
  std::ofstream(run.Folder + "/NODE" + std::to_string(node) + ".CFG", std::ios::binary) << cfg;

  std::string drop = kDoorSys;
  const std::string johnDoe = "John Doe";
  drop.replace(drop.find(johnDoe), johnDoe.size(), CallerName(node));
  std::filesystem::create_directories(run.Folder + "/node" + std::to_string(node));
  std::ofstream(run.Folder + "/node" + std::to_string(node) + "/DOOR.SYS", std::ios::binary)
      << drop;
}

ScriptedCaller::ScriptedCaller(const SystemRun& run, int node, std::uint64_t seed)
    : run_(run), node_(node), random_(seed) {}

void ScriptedCaller::Problem(const std::string& what) {
  record_.Problems.push_back("node " + std::to_string(node_) + " visit " +
                             std::to_string(record_.Visits) + ": " + what + "\n" +
                             (door_ ? door_->Caller().Dump() : std::string()));
}

ScriptedCaller::Place ScriptedCaller::Where() const {
  const EmulatedScreen& s = door_->Caller();
  if (!door_->Running()) return Place::Ended;
  if (s.Contains("(S)ave   OR   (A)bort")) return Place::SaveOrAbort;
  if (s.Contains("Not a Current Player")) return Place::NotAPlayer;
  if (s.Contains("Is This Correct? <Y/n>")) return Place::ConfirmRecipient;
  if (s.Contains("(R)eply to Message")) return Place::ReadNote;
  if (s.Contains("Word Wrap in effect")) return Place::WriteBody;
  const test::CellReader cells = CellsOf(s);
  if (test::TextAt(cells, 1, 1, 6) == "  To: " && s.CursorRow() == 1) return Place::WriteTo;
  if (test::TextAt(cells, 2, 1, 6) == "Subj: " && s.CursorRow() == 2) return Place::WriteSubject;
  if (s.Contains("(R)ead Your Messages")) return Place::CentreMenu;
  if (s.Contains("Want Instructions?")) return Place::Instructions;
  if (s.Contains("Play Again?")) return Place::PlayAgain;
  if (s.Contains("maximum number")) return Place::DailyLimit;
  if (s.Contains("Hall of Fame")) return Place::HallOfFame;
  if (s.Contains("L e a g u e   T o p   T e n")) return Place::LeagueTopTen;
  if (s.Contains("TOP        PLAYERS") || s.Contains("Inter-BBS Standings"))
    return Place::Standings;
  if (s.Contains("Card # to Discard?")) return Place::TakeCard;
  if (s.Contains("YOUR TURN") && s.CursorRow() == 16 && s.CursorCol() == 41) return Place::Table;
  if (s.Contains("YOUR TURN") && s.CursorRow() == 15 && s.CursorCol() == 41) return Place::Discard;
  if (s.Contains(kWorkingNotice)) return Place::Working;
  return Place::Unknown;
}

void ScriptedCaller::Key(const std::string& key) {
  SettleDoor(*door_, kQuiet);
  if (!door_->Running()) return;
  if (keys_++ == interruptAt_) {
    // The ending comes with this key, while the door is at work on it.
    door_->TypeCaller(key);
    door_->WaitUntil([] { return false; }, std::chrono::milliseconds(Pick(40)));
    EndAbruptly(interruptHow_);
    return;
  }
  for (int attempt = 0; attempt < 3 && door_->Running(); ++attempt) {
    const std::size_t before = door_->CallerBytes().size();
    door_->TypeCaller(key);
    if (door_->WaitUntil([&] { return door_->CallerBytes().size() > before || !door_->Running(); },
                         std::chrono::seconds(5)))
      break;
  }
  SettleDoor(*door_, kQuiet);
}

void ScriptedCaller::EndAbruptly(Ending how) {
  abrupt_ = true;
  ++record_.Endings[how];
  record_.AllNormal = false;
  if (!pendingNote_.empty()) record_.NotesUncertain.insert(pendingNote_);
  pendingNote_.clear();
  const Clock::time_point start = Clock::now();
  switch (how) {
    case Ending::HangUp:
      door_->HangUpCaller();
      break;
    case Ending::Terminate:
      kill(door_->Pid(), SIGTERM);
      break;
    case Ending::Kill:
      kill(door_->Pid(), SIGKILL);
      break;
    case Ending::Normal:
      break;
  }
  const ExitStatus status = door_->WaitForExit(std::chrono::seconds(20));
  const auto took = Clock::now() - start;
  if (how == Ending::Kill) {
    if (status.Signal != SIGKILL && !status.Exited) Problem("not ended by SIGKILL");
    return;
  }
  if (!status.Exited) {
    Problem("not ended after a hang-up or SIGTERM");
    return;
  }
  if (took > kEndBound) {
    Problem("ended " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
            " ms after a hang-up or SIGTERM");
  }
  if (status.Code != 0 && status.Code != 1 && status.Code != 62)
    Problem("exit status " + std::to_string(status.Code) + " after a hang-up or SIGTERM");
}

void ScriptedCaller::ReadStandingsScore() {
  const EmulatedScreen& s = door_->Caller();
  lastStandingsScore_ = 0;  // a score of 0 is not listed
  for (int row = 1; row <= 23; ++row) {
    const std::string text = test::TextAt(CellsOf(s), row, 1, s.Cols());
    if (run_.InterBbs && text.find("The Marlo Test BBS") == std::string::npos) continue;
    if (const std::optional<long> score = ScoreAfterName(text, CallerName(node_))) {
      lastStandingsScore_ = *score;
      return;
    }
  }
}

void ScriptedCaller::ActAtTable() {
  const EmulatedScreen& s = door_->Caller();
  if (!tableSeen_) {
    tableSeen_ = true;
    record_.ReachedTable = true;
    waitingShown_ = test::TextAt(e2e::CellsOf(s), 15, 41, 20) == "(M)essage(s) Waiting";
    // The score the last visit ended with, unless a visit since was cut short or the deal
    // decided a game before the first table.
    const long shown = std::stol(test::TextAt(e2e::CellsOf(s), 15, 64, 5));
    if (record_.AllNormal && previousFinalScore_ >= 0 && gamesThisVisit_ == 0 &&
        shown != previousFinalScore_) {
      Problem("the table shows a score of " + std::to_string(shown) +
              ", the last visit ended with " + std::to_string(previousFinalScore_));
    }
  }
  const int roll = Pick(100);
  if (EndsNormally(node_) && waitingShown_ && !readThisVisit_ && roll < 30) return Key("m");
  if (!sentThisVisit_ && roll < 8) return Key("m");
  if (roll < 12) return Key("s");
  if (roll < 14) return Key("r");
  if (roll < 16) return Key("c");
  if (roll < 18) return Key("q");
  const std::string card = ThrowForUpCard(s);
  if (card.empty()) return Key("d");
  Key("t");
}

void ScriptedCaller::ActInCentre() {
  // Only callers who never hang up read their notes, so each note read is marked read.
  if (EndsNormally(node_) && waitingShown_ && !readThisVisit_) {
    readThisVisit_ = true;
    return Key("r");
  }
  if (!sentThisVisit_) {
    sentThisVisit_ = true;
    return Key("s");
  }
  Key("q");
}

void ScriptedCaller::Visit(bool mayEndAbruptly) {
  ++record_.Visits;
  keys_ = 0;
  gamesThisVisit_ = 0;
  gamesWanted_ = 1 + Pick(2);
  waitingShown_ = readThisVisit_ = sentThisVisit_ = tableSeen_ = false;
  lastStandingsScore_ = -1;
  abrupt_ = false;
  interruptAt_ = -1;
  interruptHow_ = Ending::Normal;
  // The first visits start the month; later ones of odd nodes are cut short at a random key (if
  // the visit lasts that long), by each kind of ending in turn.
  if (mayEndAbruptly && !EndsNormally(node_) && record_.Visits > 1) {
    interruptAt_ = Pick(24);
    interruptHow_ = static_cast<Ending>(1 + (node_ / 2 + record_.Visits) % 3);
  }

  DoorOptions options;
  options.WorkDir = run_.Folder;
  options.Args = {"NODE" + std::to_string(node_) + ".CFG"};
  options.Env = {{"MARLO_TEST_CLOCK", "1996-02-15T14:05:09"},
                 {"MARLO_TEST_SEED", std::to_string(random_() % 100000)}};
  options.Headless = true;
  door_ = std::make_unique<DoorProcess>(MARLO_BINARY, options);
  if (!door_->WaitForCallerText("Want Instructions?", std::chrono::seconds(30))) {
    Problem("no title screen");
    door_.reset();
    record_.AllNormal = false;
    return;
  }

  for (int step = 0; step < 400; ++step) {
    const Place place = Where();
    if (place != Place::SaveOrAbort && !pendingNote_.empty()) {
      record_.NotesSaved.insert(pendingNote_);
      pendingNote_.clear();
    }
    switch (place) {
      case Place::Ended:
        break;
      case Place::Instructions:
        Key("n");
        continue;
      case Place::Table:
        ActAtTable();
        continue;
      case Place::Discard: {
        const std::string card = ThrowForUpCard(door_->Caller());
        Key(card.empty() ? "\r" : card);
        continue;
      }
      case Place::TakeCard: {
        const std::string card = ThrowForUpCard(door_->Caller());
        Key(card.empty() ? "1" : card);
        continue;
      }
      case Place::PlayAgain:
        ++gamesThisVisit_;
        ++record_.GamesEnded;
        Key(gamesThisVisit_ < gamesWanted_ ? "y" : "n");
        continue;
      case Place::DailyLimit:
        Key("\r");
        continue;
      case Place::Standings:
        ReadStandingsScore();
        Key("\r");
        continue;
      case Place::HallOfFame:
      case Place::LeagueTopTen:
        Key("\r");
        continue;
      case Place::CentreMenu:
        ActInCentre();
        continue;
      case Place::ReadNote: {
        const std::string body = test::TextAt(CellsOf(door_->Caller()), 7, 1, 80);
        std::smatch token;
        if (std::regex_search(body, token, kNoteToken))
          record_.NotesRead.push_back(token.str());
        else
          Problem("a note without its token");
        Key(Pick(3) == 0 ? "r" : "\r");
        continue;
      }
      case Place::WriteTo: {
        // A caller who never hangs up, so that the note is read for certain; now and then a
        // name nobody has.
        int to = 2 * (1 + Pick(run_.Nodes / 2));
        if (to == node_) to = to % run_.Nodes + 2;
        Key(Pick(10) == 0 ? std::string("NOBODY AT ALL\r") : CallerName(to) + "\r");
        continue;
      }
      case Place::WriteSubject:
        Key("GREETINGS\r");
        continue;
      case Place::WriteBody: {
        pendingNote_ = "B" + std::to_string(node_) + "-" + std::to_string(++noteNumber_);
        Key("Hello from " + pendingNote_ + " at the table\r");
        continue;
      }
      case Place::SaveOrAbort:
        if (Pick(8) == 0) {
          record_.NotesAborted.insert(pendingNote_);
          pendingNote_.clear();
          Key("a");
        } else {
          Key("s");
        }
        continue;
      case Place::NotAPlayer:
        Key("\r");
        continue;
      case Place::ConfirmRecipient:
        Key("y");
        continue;
      case Place::Working:
        if (!door_->WaitUntil([&] { return Where() != Place::Working; }, kWorkingBound)) {
          Problem("still at \"One Moment Please....\" after 40 s");
          EndAbruptly(Ending::Kill);
          break;
        }
        SettleDoor(*door_, kQuiet);
        continue;
      case Place::Unknown:
        Problem("no known screen");
        EndAbruptly(Ending::Kill);
        break;
    }
    break;
  }
  if (door_->Running()) {
    Problem("the visit did not end");
    EndAbruptly(Ending::Kill);
  }
  if (!abrupt_) {
    const ExitStatus status = door_->WaitForExit(std::chrono::seconds(20));
    if (!status.Exited || status.Code != 0) {
      if (record_.AllNormal)
        Problem("exit status " + std::to_string(status.Code) + " of a normal visit");
      record_.AllNormal = false;
    } else {
      ++record_.Endings[Ending::Normal];
      if (!door_->Caller().Contains("Thank you for using MARLO")) Problem("no goodbye");
      if (lastStandingsScore_ >= 0) {
        record_.SawFinalScore = true;
        record_.FinalScore = lastStandingsScore_;
        previousFinalScore_ = lastStandingsScore_;
      }
    }
  }
  door_.reset();
}

}  // namespace marlo::e2e
