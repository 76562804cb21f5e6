// marlo-pictures: the README's pictures of the door, made from the real program. The door runs
// for a caller on a pseudo-terminal with a fixed clock and shuffle seed, in a folder of sample
// players, hall of fame and league; the caller's screen, as libvterm holds it, is drawn cell by
// cell with a code-page-437 console font: the title screen, the table in the middle of a game and
// the top players. The folder is left for the web page's picture (scripts/pictures).
//
//   marlo-pictures OUT_DIR WORK_DIR FONT
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/harness/door_process.h"
#include "e2e/harness/door_wait.h"
#include "e2e/visit_fixture.h"
#include "pictures/draw/bitmap_font.h"
#include "pictures/draw/png_file.h"
#include "pictures/draw/screen_picture.h"
#include "platform/pc_colours.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"

namespace marlo::pictures {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kBbsName[] = "The Marlo Test BBS";
// The shuffles of this seed give a table with a pair kept after three moves.
constexpr char kSeed[] = "3";

void Write(const fs::path& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

records::PlayerRecord Player(const char* name, double score, const char* date, int plays) {
  records::PlayerRecord p;
  p.CreatedMonth = "02";
  p.Name = name;
  p.Score = score;
  p.TotalPlays = static_cast<std::int16_t>(plays);
  p.LastPlayDate = date;
  p.PlaysToday = 0;
  return p;
}

records::InterBbsEntry Entry(const char* bbs, const char* name, double score, const char* plays,
                             const char* location) {
  records::InterBbsEntry e;
  e.Bbs = bbs;
  e.Name = name;
  e.Score = score;
  e.Date = "02-14";
  e.Plays = plays;
  e.Location = location;
  return e;
}

// This BBS's players of February 1996, four months of hall of fame, and a league of three BBSes;
// MARLO.CFG plays without the league (the door's own top players), WEB.CFG names it for the web
// page.
void WriteSampleFolder(const fs::path& dir) {
  fs::create_directories(dir);
  std::array<std::string, 37> lines = e2e::DefaultConfigLines();
  lines[1] = kBbsName;
  std::string config;
  for (const std::string& line : lines) config += line + "\r\n";
  Write(dir / "MARLO.CFG", config);
  lines[31] = "1";
  config.clear();
  for (const std::string& line : lines) config += line + "\r\n";
  Write(dir / "WEB.CFG", config);
  Write(dir / "DOOR.SYS", e2e::kDoorSys);

  Write(dir / records::kPlayerFileName,
        e2e::PlayerFileBytes({Player("CAPTAIN CRUNCH", 1445, "02-14-96", 31),
                              Player("MARY MAJOR", 1870, "02-15-96", 40),
                              Player("ALICE COOPER", 980, "02-12-96", 22),
                              Player("BOB SMITH", 655, "02-15-96", 18),
                              Player("ZAPHOD BEEBLEBROX", 310, "02-09-96", 9),
                              Player("OLD TIMER", 95, "02-03-96", 4)}));

  std::string plain = records::PlainHallOfFameHeader(kBbsName);
  std::string ansi = records::AnsiHallOfFameHeader(kBbsName);
  struct Month {
    const char* Name;
    double Score;
    const char* CreatedMonth;
    int ArchivedYear;
    int ArchivedMonth;
  };
  for (const Month& m :
       {Month{"MARY MAJOR", 2210, "10", 1995, 11}, Month{"CAPTAIN CRUNCH", 1985, "11", 1995, 12},
        Month{"ALICE COOPER", 2450, "12", 1996, 1}, Month{"MARY MAJOR", 2075, "01", 1996, 2}}) {
    records::PlayerRecord winner = Player(m.Name, m.Score, "01-31-96", 30);
    winner.CreatedMonth = m.CreatedMonth;
    const records::HallOfFameEntry entry =
        records::MakeHallOfFameEntry(winner, m.ArchivedYear, m.ArchivedMonth);
    plain += records::PlainHallOfFameLine(entry);
    ansi += records::AnsiHallOfFameLine(entry);
  }
  Write(dir / records::kPlainHallOfFameName, plain);
  Write(dir / records::kAnsiHallOfFameName, ansi);

  records::InterBbsHeader header;
  header.PriorMonth = "01";
  header.PriorWinnerName = "RED BARON";
  header.PriorWinnerBbs = "Springfield Nights";
  header.PriorWinnerScore = 2630;
  std::string league(reinterpret_cast<const char*>(records::EncodeInterBbsHeader(header).data()),
                     records::kInterBbsRecordSize);
  for (const records::InterBbsEntry& e :
       {Entry(kBbsName, "MARY MAJOR", 1870, "   40", "   "),
        Entry("Springfield Nights", "RED BARON", 2140, "   52", "IL "),
        Entry(kBbsName, "CAPTAIN CRUNCH", 1445, "   31", "   "),
        Entry("Board B", "SUSAN CALVIN", 1610, "   35", "NY "),
        Entry("Springfield Nights", "HOMER", 1220, "   44", "IL "),
        Entry(kBbsName, "ALICE COOPER", 980, "   22", "   "),
        Entry("Board B", "DR. WHO", 860, "   17", "NY "),
        Entry(kBbsName, "BOB SMITH", 655, "   18", "   ")}) {
    const records::InterBbsRecordBytes bytes = records::EncodeInterBbsEntry(e);
    league.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  Write(dir / records::kInterBbsFileName, league);
}

class Pictures {
 public:
  Pictures(fs::path out, const std::string& fontPath)
      : out_(std::move(out)), font_(ReadPsfFont(fontPath)) {}

  void Draw(const e2e::EmulatedScreen& screen, const std::string& name) const {
    const IndexedPicture picture =
        DrawScreen([&screen](int row, int col) { return screen.CellAt(row, col); }, screen.Rows(),
                   screen.Cols(), font_);
    WritePng((out_ / name).string(), picture, platform::kPcColours);
    std::printf("%s\n", (out_ / name).c_str());
  }

 private:
  fs::path out_;
  BitmapFont font_;
};

void Expect(bool shown, const e2e::EmulatedScreen& screen, const char* what) {
  if (!shown) {
    throw std::runtime_error(std::string("the door did not show ") + what + " (cursor at " +
                             std::to_string(screen.CursorRow()) + "," +
                             std::to_string(screen.CursorCol()) + ")\n" + screen.Dump());
  }
}

// Types a key once the door waits for one, then reads until the door has answered it and waits
// again. A key typed before the door asks is thrown away (every question empties the input
// first), so the door's output must also have stayed quiet for a while: on a busy machine it can
// pause in the middle of the computer's turn.
void Answer(e2e::DoorProcess& door, std::string_view key) {
  const std::size_t before = door.CallerBytes().size();
  door.TypeCaller(key);
  door.WaitUntil([&] { return door.CallerBytes().size() > before; });
  e2e::SettleDoor(door);
  e2e::ReadUntilQuiet(door, 400ms);
}

// One visit: the title, a few moves at the table, the standings.
void DrawVisit(const fs::path& dir, const Pictures& pictures) {
  e2e::DoorOptions options;
  options.Args = {"MARLO.CFG"};
  options.WorkDir = fs::absolute(dir).string();
  options.Env = {{"MARLO_TEST_CLOCK", e2e::kVisitClock}, {"MARLO_TEST_SEED", kSeed}};
  e2e::DoorProcess door(MARLO_BINARY, options);
  e2e::EmulatedScreen& screen = door.Caller();

  Expect(e2e::WaitForQuestion(door, screen, "Want Instructions?"), screen, "the title screen");
  pictures.Draw(screen, "title.png");

  Answer(door, "N");
  // A few moves of a player who keeps every pair and takes or keeps a card only when it pairs a
  // single one (the moves of the tests' games); the picture shows the table at the next prompt.
  for (int move = 0; move < 3; ++move) {
    Expect(!screen.Contains("Play Again?"), screen, "a game still going on");
    const std::string card = e2e::ThrowForUpCard(screen);
    if (screen.CursorRow() == 16 && screen.CursorCol() == 41) {  // the command prompt
      Answer(door, card.empty() ? "D" : "T");
      if (!card.empty()) Answer(door, card);
    } else {
      Expect(screen.CursorRow() == 15 && screen.CursorCol() == 41, screen, "a prompt");
      Answer(door, card.empty() ? "\r" : card);  // the discard prompt
    }
  }
  Expect(screen.CursorRow() == 16 && screen.CursorCol() == 41, screen, "the command prompt");
  pictures.Draw(screen, "table.png");

  door.TypeCaller("S");
  Expect(e2e::WaitForQuestion(door, screen, "to Continue"), screen, "the standings");
  pictures.Draw(screen, "standings.png");
}

}  // namespace
}  // namespace marlo::pictures

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: marlo-pictures OUT_DIR WORK_DIR FONT\n");
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    fs::create_directories(argv[1]);
    marlo::pictures::WriteSampleFolder(argv[2]);
    const marlo::pictures::Pictures pictures(argv[1], argv[3]);
    marlo::pictures::DrawVisit(argv[2], pictures);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "marlo-pictures: %s\n", error.what());
    return 1;
  }
}
