// The league between two BBSes, whole: each BBS folder has its own door visits (the real binary
// over a pseudo-terminal) and players; each BBS's sysop makes its key and both add both key lines
// to their members file, as a league's coordinator hands them out; marlo-sysop exports a signed
// packet on each into the outbound of its own binkd, one binkd polls the other on 127.0.0.1, and
// marlo-sysop imports what arrived in each inbound. Then each BBS's visits see the players of
// both, a note written on one reaches its reader on the other, and the first import of a new
// month names last month's winner. And the README's binkd configuration is one binkd takes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// binkd where Debian installs it, or on the PATH. Its absence fails the test: the league's
// transport is part of what the test shows.
std::string FindBinkd() {
  std::vector<std::string> places = {"/usr/sbin/binkd", "/usr/bin/binkd"};
  if (const char* path = std::getenv("PATH")) {
    std::string all = path;
    for (std::size_t at = 0, end; at <= all.size(); at = end + 1) {
      end = std::min(all.find(':', at), all.size());
      places.push_back(all.substr(at, end - at) + "/binkd");
    }
  }
  for (const std::string& place : places) {
    if (::access(place.c_str(), X_OK) == 0) return place;
  }
  return {};
}

// A loopback port nobody listens on at this moment.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

std::string DoorSysFor(const std::string& name) {
  std::string drop = kDoorSys;
  drop.replace(drop.find("John Doe"), 8, name);
  return drop;
}

struct Board {
  std::string Name;     // the BBS's name, configuration line 2
  std::string Dir;      // the door's folder
  std::string Address;  // FidoNet address of its mailer
  int Port = 0;         // its binkd listens here
  std::string Mailer;   // binkd's folder: configuration, inbound, outbound, log
  std::string ToPeer() const { return Mailer + "/to-peer"; }
  std::string Inbound() const { return Mailer + "/inbound"; }
};

class LeagueTest : public VisitTest {
 protected:
  void SetUp() override {
    binkd_ = FindBinkd();
    ASSERT_FALSE(binkd_.empty()) << "binkd is not installed (scripts/install-deps installs it)";
    const std::string root = std::filesystem::absolute(dir_.Path()).string();
    a_ = MakeBoard(root, "Board A", "1:1/1@fidonet");
    b_ = MakeBoard(root, "Board B", "1:1/2@fidonet");
    WriteMailerConfig(a_, b_);
    WriteMailerConfig(b_, a_);
    // Each board's key line, added to both boards' members files.
    std::vector<std::pair<std::string, std::string>> keys;  // name, key
    for (const Board* board : {&a_, &b_}) {
      const ProgramResult run = Sysop(*board, {"key", "--config", "MARLO.CFG"}, kVisitClock);
      ASSERT_TRUE(run.Exited && run.Status == 0) << run.Output;
      const std::size_t at = run.Output.find("ed25519:");
      ASSERT_NE(at, std::string::npos) << run.Output;
      const std::string line = run.Output.substr(at, run.Output.find('\n', at) - at);
      ASSERT_EQ(line.substr(line.find(' ') + 1), board->Name);
      keys.emplace_back(board->Name, line.substr(0, line.find(' ')));
    }
    for (const Board* board : {&a_, &b_}) {
      for (const auto& [name, key] : keys) {
        const ProgramResult run =
            Sysop(*board, {"members", "add", name, key}, kVisitClock);
        ASSERT_TRUE(run.Exited && run.Status == 0) << run.Output;
      }
    }
  }

  Board MakeBoard(const std::string& root, const std::string& name, const std::string& address) {
    Board board{name, root + "/" + name.substr(6) + "/door", address, FreeLoopbackPort(),
                root + "/" + name.substr(6) + "/binkd"};
    for (const std::string& dir :
         {board.Dir, board.ToPeer(), board.Inbound(), board.Mailer + "/insecure",
          board.Mailer + "/temp", board.Mailer + "/outbound"}) {
      std::filesystem::create_directories(dir);
    }
    std::array<std::string, 37> lines = DefaultConfigLines();
    lines[1] = name;
    lines[31] = "1";  // inter-BBS standings on
    std::string cfg;
    for (const std::string& line : lines) cfg += line + "\r\n";
    WriteFile(board.Dir + "/MARLO.CFG", cfg);
    return board;
  }

  // A session password both sides know: packets are taken only from the league's own mailers.
  static void WriteMailerConfig(const Board& self, const Board& peer) {
    const std::string& m = self.Mailer;
    std::string cfg = "log " + m + "/binkd.log\nloglevel 4\nconlog 4\n";
    cfg += "domain fidonet " + m + "/outbound 1\n";
    cfg += "address " + self.Address + "\n";
    cfg += "sysname \"" + self.Name + "\"\nsysop \"Jane Sysop\"\nlocation \"Test\"\n";
    cfg += "nodeinfo 115200,TCP,BINKP\n";
    cfg += "iport " + std::to_string(self.Port) + "\nlisten 127.0.0.1\n";
    cfg += "inbound " + self.Inbound() + "\ninbound-nonsecure " + m + "/insecure\n";
    cfg += "temp-inbound " + m + "/temp\npid-file " + m + "/binkd.pid\n";
    cfg += "node " + peer.Address + " 127.0.0.1:" + std::to_string(peer.Port) + " leaguesecret - " +
           self.ToPeer() + "\n";
    WriteFile(m + "/binkd.cfg", cfg);
  }

  static ProgramResult Sysop(const Board& board, const std::vector<std::string>& args,
                             const char* clock) {
    return RunProgram(MARLO_SYSOP_BINARY, args, board.Dir, {{"MARLO_TEST_CLOCK", clock}});
  }

  // The nightly event on both boards: export into the mailer's outbound for the peer, one
  // mailer session (B polls A), import of what arrived in each inbound.
  void ExchangeRound(const char* clock) {
    for (const Board* board : {&a_, &b_}) {
      const ProgramResult run =
          Sysop(*board, {"exchange", "export", board->ToPeer(), "--config", "MARLO.CFG"}, clock);
      ASSERT_TRUE(run.Exited && run.Status == 0) << board->Name << " export: " << run.Output;
    }
    {
      // The log of this session alone, so the wait below sees this server listen.
      std::filesystem::remove(a_.Mailer + "/binkd.log");
      ChildProgram server(binkd_, {"-s", a_.Mailer + "/binkd.cfg"}, a_.Mailer, {});
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      const std::string log = a_.Mailer + "/binkd.log";
      while (ReadFile(log).find("servmgr listen on") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "binkd A does not listen\n"
                                                              << server.OutputSoFar();
        std::this_thread::sleep_for(20ms);
      }
      const ProgramResult poll = RunProgram(
          binkd_, {"-p", "-P", a_.Address, b_.Mailer + "/binkd.cfg"}, b_.Mailer, {}, 30s);
      ASSERT_TRUE(poll.Exited && poll.Status == 0) << poll.Output;
      server.Stop(5s);
    }
    for (const Board* board : {&a_, &b_}) {
      ASSERT_TRUE(std::filesystem::is_empty(board->ToPeer()))
          << board->Name << ": the mailer sent every packet\n"
          << ReadFile(board->Mailer + "/binkd.log");
      std::vector<std::string> args = {"exchange", "import"};
      for (const auto& file : std::filesystem::directory_iterator(board->Inbound())) {
        args.push_back(file.path().string());
      }
      ASSERT_EQ(args.size(), 3u) << board->Name << ": one packet from the peer";
      args.insert(args.end(), {"--config", "MARLO.CFG"});
      const ProgramResult run = Sysop(*board, args, clock);
      ASSERT_TRUE(run.Exited && run.Status == 0) << board->Name << " import: " << run.Output;
      for (std::size_t k = 2; k + 2 < args.size(); ++k) std::filesystem::remove(args[k]);
    }
  }

  // A caller's visit on a board.
  DoorProcess& VisitOn(const Board& board, const std::string& caller, unsigned seed,
                       const char* clock) {
    WriteFile(board.Dir + "/DOOR.SYS", DoorSysFor(caller));
    DoorOptions options;
    options.WorkDir = board.Dir;
    options.Args = {"MARLO.CFG"};
    options.Env = {{"MARLO_TEST_CLOCK", clock}, {"MARLO_TEST_SEED", std::to_string(seed)}};
    door_ = std::make_unique<DoorProcess>(MARLO_BINARY, options);
    return *door_;
  }

  void ToTheTable() {
    ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
    Key("n");
    ASSERT_EQ(Screen().CursorRow(), 16) << "the command prompt\n" << Screen().Dump();
  }

  // What follows the inter-BBS standings: nothing until an exchange has written MARLO.T10, then
  // the league's top ten, with `Line` among its rows when given.
  struct TopTen {
    bool Written = false;
    const char* Line = nullptr;
  };

  // Leaves the table through the inter-BBS standings, which the test reads first, and the
  // league's top ten as `topTen` says it is.
  template <typename Look>
  void QuitThroughTheStandings(Look look, TopTen topTen) {
    Key("q");
    ASSERT_TRUE(Screen().Contains("Inter-BBS Standings")) << Screen().Dump();
    look(Screen());
    Key("\r");
    constexpr char kTopTenTitle[] = "L e a g u e   T o p   T e n";
    if (topTen.Written) {
      ASSERT_TRUE(Screen().Contains(kTopTenTitle)) << Screen().Dump();
      if (topTen.Line != nullptr) {
        EXPECT_TRUE(Screen().Contains(topTen.Line)) << Screen().Dump();
      }
      Key("\r");
    } else {
      EXPECT_FALSE(Screen().Contains(kTopTenTitle)) << Screen().Dump();
    }
    const ExitStatus status = Door().WaitForExit();
    ASSERT_TRUE(status.Exited && status.Code == 0) << Screen().Dump();
  }

  std::string binkd_;
  Board a_;
  Board b_;
};

TEST_F(LeagueTest, TwoBoardsPlayOneLeagueOverBinkd) {
  // February: a game on each board; Board B's sysop corrects Mary's score.
  VisitOn(a_, "John Doe", 7, "1996-02-15T14:05:09");
  ToTheTable();
  PlayToTheEnd();
  ASSERT_TRUE(Screen().Contains("CONGRATULATIONS !! ")) << Screen().Dump();
  Key("n");
  Key("\r");
  ASSERT_TRUE(Door().WaitForExit().Exited);

  VisitOn(b_, "Mary Major", 7, "1996-02-15T15:00:00");
  ToTheTable();
  QuitThroughTheStandings([](const EmulatedScreen&) {}, {.Written = false});
  ASSERT_EQ(Sysop(b_, {"player", "mary major", "--score", "250"}, "1996-02-15T16:00:00").Status, 0);

  ExchangeRound("1996-02-15T23:00:00");

  // John sees Mary in the standings and writes to her at Board B.
  VisitOn(a_, "John Doe", 7, "1996-02-16T10:00:00");
  ToTheTable();
  Key("m");
  Key("s");
  Key("mary major\r");
  ASSERT_TRUE(
      Shows(Screen(), {.Top = 1, .Text = {"  To: MARY MAJOR, Board B                           "}}))
      << Screen().Dump();
  Key("\r");
  Key("rematch\r");
  Key("Good game, Mary. Same time tomorrow?\r");
  Key("s");
  Key("q");
  QuitThroughTheStandings(
      [](const EmulatedScreen& screen) {
        // clang-format off
        EXPECT_TRUE(Shows(screen, {
            .Top = 7,
            .Text = {"MARY MAJOR                  250      1  Board B   ",
                     "JOHN DOE                    106      2  Board A   "}}))
            << screen.Dump();
        // clang-format on
      },
      {.Written = true, .Line = " 1  MARY MAJOR                      250  Board B"});

  ExchangeRound("1996-02-16T23:00:00");

  // Mary finds John's note waiting on Board B, and John in her standings.
  VisitOn(b_, "Mary Major", 7, "1996-02-17T10:00:00");
  ToTheTable();
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 41, .Text = {"(M)essage(s) Waiting"}}))
      << Screen().Dump();
  Key("m");
  Key("r");
  {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    // clang-format off
    EXPECT_TRUE(Shows(screen, {
        .Top = 1,
        .Text = {"  To: MARY MAJOR, Board B  ",
                 "From: JOHN DOE, Board A  "}}));
    // clang-format on
    EXPECT_TRUE(Shows(screen, {.Top = 4, .Text = {"Subj: REMATCH"}}));
    EXPECT_TRUE(Shows(screen, {.Top = 7, .Text = {"Good game, Mary. Same time tomorrow?"}}));
  }
  Key("\r");
  Key("q");
  QuitThroughTheStandings(
      [](const EmulatedScreen& screen) {
        EXPECT_TRUE(Shows(
            screen, {.Top = 8, .Text = {"JOHN DOE                    106      2  Board A   "}}))
            << screen.Dump();
      },
      {.Written = true, .Line = " 2  JOHN DOE                        106  Board A"});

  // March: the first import of the month names February's winner on both boards and clears
  // February's standings.
  ExchangeRound("1996-03-01T01:00:00");
  for (const Board* board : {&a_, &b_}) {
    VisitOn(*board, board == &a_ ? "John Doe" : "Mary Major", 7, "1996-03-01T10:00:00");
    ToTheTable();
    QuitThroughTheStandings(
        [](const EmulatedScreen& screen) {
          EXPECT_NE(
              test::TextAt(CellsOf(screen), 3, 1, 80).find("Prior Winner: MARY MAJOR, Board B 250"),
              std::string::npos)
              << screen.Dump();
          EXPECT_TRUE(Shows(screen, {.Top = 7, .Text = {std::string(80, ' ')}}))
              << "nobody has a score yet";
        },
        {.Written = true});
  }
}

// The README's binkd configuration, as written there, is one binkd 1.1 accepts (its dry run,
// `binkd -d`, with the folders it names made under a scratch folder).
TEST_F(LeagueTest, TheReadmesBinkdConfigurationIsOneBinkdTakes) {
  const std::string readme = ReadFile(std::string(MARLO_TEST_DATA) + "/../../README.md");
  const std::string head = "# /etc/binkd/binkd.cfg on Board A";
  const std::size_t from = readme.find(head);
  ASSERT_NE(from, std::string::npos) << "the worked example's binkd configuration";
  std::string cfg = readme.substr(from, readme.find("```", from) - from);
  for (const char* needed : {"\nsysop ", "\nlocation ", "\nnodeinfo "}) {
    EXPECT_NE(cfg.find(needed), std::string::npos) << needed;
  }
  const std::string root = std::filesystem::absolute(dir_.Path()).string();
  for (std::size_t at; (at = cfg.find("/var/spool/ftn")) != std::string::npos;) {
    cfg.replace(at, 14, root + "/ftn");
  }
  std::istringstream lines(cfg);
  for (std::string line; std::getline(lines, line);) {
    // Every folder the configuration names is one the sysop made.
    for (std::size_t at = line.find(root); at != std::string::npos; at = line.find(root, at + 1)) {
      std::filesystem::create_directories(line.substr(at, line.find(' ', at) - at));
    }
  }
  WriteFile(root + "/binkd.cfg", cfg);
  const ProgramResult dry = RunProgram(binkd_, {"-d", root + "/binkd.cfg"}, root, {});
  EXPECT_TRUE(dry.Exited && dry.Status == 0) << cfg << dry.Output;
}

}  // namespace
}  // namespace marlo::e2e
