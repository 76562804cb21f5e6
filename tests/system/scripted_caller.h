// A caller of the system test: visits the real door on one node, again and again, over a
// pseudo-terminal, reading the screen through libvterm and choosing what to do from it with a
// seeded generator: games, Play Again, the standings, the colour and refresh keys, notes through
// the message centre, quitting; and, for a caller who hangs up, endings at a random moment by a
// hang-up, SIGTERM or SIGKILL. It keeps what the screens showed, so the test can hold the shared
// files against it afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/harness/door_process.h"

namespace marlo::e2e {

// The callers of one run, node 1..count. Even nodes always end their visits normally; odd nodes
// may end theirs abruptly.
struct SystemRun {
  std::string Folder;  // absolute path of the shared folder
  int Nodes = 8;
  int VisitsPerCaller = 4;
  bool InterBbs = false;  // configuration line 32
};

std::string CallerName(int node);
bool EndsNormally(int node);
// The node's configuration file (NODE<n>.CFG) and drop file (node<n>/DOOR.SYS) in the folder.
void WriteNodeFiles(const SystemRun& run, int node);

enum class Ending { Normal, HangUp, Terminate, Kill };

// What a caller saw over all its visits.
struct CallerRecord {
  int Visits = 0;
  int GamesEnded = 0;
  bool AllNormal = true;  // every visit ended by the caller at the BBS, status 0
  bool ReachedTable = false;
  bool SawFinalScore = false;
  long FinalScore = 0;  // on the last standings screen of the last visit, 0 when unlisted
  // Notes by their body token: saved (the menu came back after Save), aborted, or typed but
  // ended before the door could confirm them.
  std::set<std::string> NotesSaved;
  std::set<std::string> NotesAborted;
  std::set<std::string> NotesUncertain;
  std::vector<std::string> NotesRead;  // every token shown on a note this caller read
  std::map<Ending, int> Endings;
  std::vector<std::string> Problems;  // each with the screen as it was
};

class ScriptedCaller {
 public:
  ScriptedCaller(const SystemRun& run, int node, std::uint64_t seed);
  // One visit from start to its end; every problem found goes into Record().Problems. A caller
  // of an odd node may end it abruptly unless `mayEndAbruptly` is false.
  void Visit(bool mayEndAbruptly = true);
  const CallerRecord& Record() const { return record_; }
  CallerRecord& Record() { return record_; }

 private:
  enum class Place {
    Ended,
    Instructions,
    Table,
    Discard,
    TakeCard,
    PlayAgain,
    DailyLimit,
    Standings,
    HallOfFame,
    LeagueTopTen,
    CentreMenu,
    ReadNote,
    WriteTo,
    WriteSubject,
    WriteBody,
    SaveOrAbort,
    NotAPlayer,
    ConfirmRecipient,
    Working,
    Unknown
  };
  Place Where() const;
  // Types once the door waits for a key; when no answer comes, the key was thrown away by a
  // question that emptied the input, and is typed again.
  void Key(const std::string& key);
  void ActAtTable();
  void ActInCentre();
  void ReadStandingsScore();
  void EndAbruptly(Ending how);
  void Problem(const std::string& what);
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  const SystemRun& run_;
  int node_;
  std::mt19937_64 random_;
  CallerRecord record_;
  std::unique_ptr<DoorProcess> door_;
  // The visit in progress.
  bool abrupt_ = false;
  int keys_ = 0;
  int interruptAt_ = -1;
  Ending interruptHow_ = Ending::Normal;
  int gamesWanted_ = 1;
  int gamesThisVisit_ = 0;
  bool waitingShown_ = false;  // "(M)essage(s) Waiting" on the table
  bool readThisVisit_ = false;
  bool sentThisVisit_ = false;
  bool tableSeen_ = false;
  std::string pendingNote_;  // typed, Save pressed, not yet confirmed
  long lastStandingsScore_ = -1;
  long previousFinalScore_ = -1;
  int noteNumber_ = 0;
};

}  // namespace marlo::e2e
