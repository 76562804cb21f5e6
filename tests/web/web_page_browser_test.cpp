// marlo-sysop web on the door's files of a league of three BBSes, whose players' names hold
// markup, character references, quotes and code page 437 characters; the page it writes is read
// back from a real browser's own rendering (headless Chromium: its DOM and screenshots), with
// every fetch the browser tries sent to a trap on this machine.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "records/hall_of_fame_entry.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "support/config_lines.h"
#include "support/page_markup.h"
#include "support/png_size.h"
#include "support/temp_dir.h"

namespace marlo::web {
namespace {

namespace fs = std::filesystem;

constexpr char kBbsName[] = "The Marlo Test BBS";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The browser's path, or empty when it is not installed.
std::string FindChromium() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / "chromium";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

// A listener on 127.0.0.1 that the browser is told is its proxy for every address: a fetch from
// anywhere outside the page arrives here, is counted with its request line, and is refused.
class FetchTrap {
 public:
  FetchTrap() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("no listening socket");
    }
    port_ = ntohs(address.sin_port);
    if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this] { Serve(); });
  }
  ~FetchTrap() {
    const char byte = 0;
    (void)!write(stop_[1], &byte, 1);
    thread_.join();
    close(listener_);
    close(stop_[0]);
    close(stop_[1]);
  }

  int Port() const { return port_; }
  // What was asked for, a line each; read after the browser has ended.
  std::string Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  int Count() const { return count_; }

 private:
  void Serve() {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    while (poll(fds, 2, -1) >= 0 && (fds[1].revents & POLLIN) == 0) {
      if ((fds[0].revents & POLLIN) == 0) continue;
      const int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) continue;
      ++count_;
      char line[512] = {};
      pollfd in{peer, POLLIN, 0};
      if (poll(&in, 1, 2000) > 0) {
        const ssize_t got = read(peer, line, sizeof line - 1);
        if (got > 0) line[got] = '\0';
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_ += std::string(line).substr(0, std::string(line).find('\r')) + "\n";
      }
      static constexpr char kRefusal[] = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
      (void)!write(peer, kRefusal, sizeof kRefusal - 1);
      close(peer);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::string requests_;
  std::atomic<int> count_ = 0;
};

class WebPageBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindChromium();
    // A missing browser fails the test: scripts/install-deps installs it with the test tools.
    ASSERT_FALSE(chromium_.empty()) << "chromium is not installed (scripts/install-deps test)";
  }

  // Runs the browser headless on a page with one more argument; its standard output. As root
  // (CI, containers) it runs without its sandbox, with a profile of its own. Every fetch goes to
  // the trap as its proxy, but for the browser's own services, which it calls at start-up
  // whatever it is told (its updater, its account check, its clock): those hosts bypass the
  // trap, and every host name fails to resolve, so they fetch nothing either. A page that named
  // one of those hosts would still fail the test by its URL in the DOM.
  std::string Chromium(const std::string& argument, const fs::path& page) {
    const test::TempDir profile;
    const fs::path out = fs::absolute(dir_.Path()) / "chromium.out";
    const std::string command =
        "timeout 120 '" + chromium_ +
        "' --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --disable-quic --hide-scrollbars"
        " --disable-features=NetworkTimeServiceQuerying --user-data-dir='" +
        fs::absolute(profile.Path()).string() +
        "' --proxy-server=http://127.0.0.1:" + std::to_string(trap_.Port()) +
        " '--proxy-bypass-list=*.google.com;*.googleapis.com;*.gvt1.com'"
        " '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1' " +
        argument + " 'file://" + fs::absolute(page).string() + "' >'" + out.string() +
        "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadFile(out);
  }

  // The door's folder: this BBS's players, its hall of fame and the league's standings.
  void WriteDoorFiles() {
    std::vector<std::string> config = {"DOOR.SYS", kBbsName, "Jane", "Sysop"};
    // Inter-BBS play on, at most five players in the lists.
    for (const std::string& line : test::ConfigLines({{32, "1"}, {34, "5"}})) {
      config.push_back(line);
    }
    std::string text;
    for (const std::string& line : config) text += line + "\r\n";
    dir_.Write("WEB.CFG", text);

    std::string players;
    for (const auto& [name, score] : kPlayers) {
      records::PlayerRecord p;
      p.CreatedMonth = "02";
      p.Name = name;
      p.Score = score;
      p.LastPlayDate = "02-14-96";
      const records::PlayerRecordBytes bytes = records::EncodePlayerRecord(p);
      players.append(bytes.begin(), bytes.end());
    }
    dir_.Write(records::kPlayerFileName, players);

    records::PlayerRecord winner;
    winner.CreatedMonth = "01";
    winner.Name = "<b>WINNER</b>";
    winner.Score = 2500;
    dir_.Write(records::kPlainHallOfFameName,
               records::PlainHallOfFameHeader(kBbsName) +
                   records::PlainHallOfFameLine(records::MakeHallOfFameEntry(winner, 1996, 2)));

    records::InterBbsHeader header;
    header.PriorMonth = "01";
    header.PriorWinnerName = "<i>PRIOR</i>";
    header.PriorWinnerBbs = "Board <B>";
    header.PriorWinnerScore = 3000;
    const records::InterBbsRecordBytes head = records::EncodeInterBbsHeader(header);
    std::string league(head.begin(), head.end());
    for (const auto& [bbs, name, score] : kLeague) {
      records::InterBbsEntry e;
      e.Bbs = bbs;
      e.Name = name;
      e.Score = score;
      e.Date = "02-14";
      e.Plays = "    5";
      const records::InterBbsRecordBytes bytes = records::EncodeInterBbsEntry(e);
      league.append(bytes.begin(), bytes.end());
    }
    dir_.Write(records::kInterBbsFileName, league);
  }

  // marlo-sysop web SITE --config WEB.CFG in the door's folder; its exit status.
  int MakeSite() {
    const std::string command = "cd '" + dir_.Path() +
                                "' && MARLO_TEST_CLOCK=1996-02-15T14:05:09 '" MARLO_SYSOP_BINARY
                                "' web site --config WEB.CFG >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // In file order. Listed best first, at most five: the first five of these by score. A name as
  // long as the player file's field, with no place to break it, must still fit a phone's width.
  static constexpr std::pair<const char*, double> kPlayers[] = {
      {"AT&T \"Q\" O'NEIL", 700},         {"WOLFESCHLEGELSTEINHAUSENBERGER", 800},
      {"<script>alert(1)</script>", 900}, {"ZERO", 0},
      {"B\x84RBEL \xC9\xCD\xBB", 500},    {"LAST", 10},
      {"</td></tr></table><h1>X", 300},
  };
  static constexpr std::tuple<const char*, const char*, double> kLeague[] = {
      {kBbsName, "<script>alert(1)</script>", 900}, {"Board <B>", "<img src=//x.example/i>", 1200},
      {"Caf\x82 & Bar", "M\x81LLER", 400},          {"Board <B>", "NOBODY", 0},
      {kBbsName, "AT&T \"Q\" O'NEIL", 700},
  };

  test::TempDir dir_;
  std::string chromium_;
  FetchTrap trap_;
};

// The texts of the first cell after each row's place in a section of the DOM, in order.
std::vector<std::string> FirstCells(const std::string& dom, const std::string& section) {
  const std::size_t from = dom.find("<section aria-labelledby=\"" + section + "\">");
  const std::size_t to = dom.find("</section>", from);
  if (from == std::string::npos || to == std::string::npos) return {};
  const std::string part = dom.substr(from, to - from);
  const std::regex row("<tr><th scope=\"row\"[^>]*>[0-9]+</th><td[^>]*>(.*?)</td>");
  std::vector<std::string> cells;
  for (auto it = std::sregex_iterator(part.begin(), part.end(), row); it != std::sregex_iterator();
       ++it) {
    cells.push_back((*it)[1]);
  }
  return cells;
}

TEST_F(WebPageBrowserTest, TheBrowserShowsTheRowsInOrderAndEveryNameAsText) {
  WriteDoorFiles();
  ASSERT_EQ(MakeSite(), 0);
  const fs::path page = fs::path(dir_.Path()) / "site" / "index.html";
  const std::string dom = Chromium("--dump-dom", page);
  ASSERT_NE(dom.find("</html>"), std::string::npos) << dom;

  // In the standings' order and as text: the serializer writes a text's < > & as references.
  EXPECT_EQ(FirstCells(dom, "players"),
            (std::vector<std::string>{"&lt;script&gt;alert(1)&lt;/script&gt;",
                                      "WOLFESCHLEGELSTEINHAUSENBERGER", "AT&amp;T \"Q\" O'NEIL",
                                      "B\xC3\xA4RBEL \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97",
                                      "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;h1&gt;X"}));
  EXPECT_EQ(FirstCells(dom, "league"),
            (std::vector<std::string>{"&lt;img src=//x.example/i&gt;",
                                      "&lt;script&gt;alert(1)&lt;/script&gt;",
                                      "AT&amp;T \"Q\" O'NEIL", "M\xC3\xBCLLER"}));
  EXPECT_EQ(FirstCells(dom, "top-ten").size(), 4u);
  EXPECT_EQ(FirstCells(dom, "hall-of-fame"),
            (std::vector<std::string>{"<time datetime=\"1996-01\">01/96</time>"}));
  EXPECT_NE(dom.find("&lt;b&gt;WINNER&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(dom.find("&lt;i&gt;PRIOR&lt;/i&gt;,"), std::string::npos);
  EXPECT_NE(dom.find("Caf\xC3\xA9 &amp; Bar"), std::string::npos);

  // No name became an element or an attribute, and nothing in the page names another file.
  std::string lower = dom;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(lower.find("<script"), std::string::npos);
  EXPECT_EQ(test::ElementsOf(dom), test::kPageElements);
  EXPECT_EQ(test::AttributesOf(dom), test::kPageAttributes);
  EXPECT_EQ(dom.find("url("), std::string::npos);
  EXPECT_EQ(dom.find("@import"), std::string::npos);
  EXPECT_EQ(trap_.Count(), 0) << trap_.Requests();
}

// A page of the test's own beside the standings page shows it in two frames, a phone's width and
// a desktop's, and writes down how the browser laid each out: per frame the page's width and its
// window's, the title frame's and each table frame's content width and shown width (a table
// wider than its frame scrolls sideways inside it), and the tables' text size.
constexpr char kMeasuringPage[] = R"(<!DOCTYPE html><html><body>
<iframe id="phone" src="index.html" style="width:390px;height:844px;border:0"></iframe>
<iframe id="desktop" src="index.html" style="width:1280px;height:900px;border:0"></iframe>
<pre id="measured"></pre>
<script>
window.addEventListener('load', () => {
  const lines = [];
  for (const frame of document.querySelectorAll('iframe')) {
    const doc = frame.contentDocument, win = frame.contentWindow;
    lines.push(frame.id + ' page ' + doc.documentElement.scrollWidth + ' ' + win.innerWidth);
    for (const e of doc.querySelectorAll('header, .scroll')) {
      const name = e.getAttribute('aria-labelledby') || 'header';
      lines.push(frame.id + ' ' + name + ' ' + e.scrollWidth + ' ' + e.clientWidth);
    }
    lines.push(frame.id + ' text ' + parseFloat(win.getComputedStyle(doc.querySelector('td')).fontSize) + ' 0');
  }
  document.getElementById('measured').textContent = lines.join('\n');
});
</script></body></html>
)";

// "frame what a b" lines of the measuring page's DOM, as {"frame what": {a, b}}.
std::map<std::string, std::pair<int, int>> Measured(const std::string& dom) {
  std::map<std::string, std::pair<int, int>> measured;
  const std::regex line("(phone|desktop) ([a-z-]+) ([0-9]+) ([0-9]+)");
  for (auto it = std::sregex_iterator(dom.begin(), dom.end(), line); it != std::sregex_iterator();
       ++it) {
    measured[(*it)[1].str() + " " + (*it)[2].str()] = {std::stoi((*it)[3]), std::stoi((*it)[4])};
  }
  return measured;
}

TEST_F(WebPageBrowserTest, ReadsOnAPhoneAndOnADesktop) {
  WriteDoorFiles();
  ASSERT_EQ(MakeSite(), 0);
  const fs::path site = fs::path(dir_.Path()) / "site";
  WriteFile(site / "measure.html", kMeasuringPage);
  const auto measured =
      Measured(Chromium("--allow-file-access-from-files --dump-dom", site / "measure.html"));
  using Widths = std::pair<int, int>;
  const Widths kFits{358, 358};  // 390 less the page's margins
  // On a phone the page never scrolls sideways, its title frame fits, and so does the table of
  // top players (long names wrap); the league's tables may scroll inside their frames.
  EXPECT_EQ(measured.at("phone page"), Widths(390, 390));
  EXPECT_EQ(measured.at("phone header"), kFits);
  EXPECT_EQ(measured.at("phone players-caption"), kFits);
  EXPECT_EQ(measured.at("phone hall-of-fame-caption"), kFits);
  EXPECT_EQ(measured.at("phone text"), Widths(16, 0));
  // On a desktop nothing scrolls sideways, at the text's full size.
  EXPECT_EQ(measured.at("desktop page"), Widths(1280, 1280));
  for (const char* part :
       {"header", "players-caption", "league-caption", "top-ten-caption", "hall-of-fame-caption"}) {
    const Widths widths = measured.at(std::string("desktop ") + part);
    EXPECT_EQ(widths.first, widths.second) << part;
    EXPECT_GT(widths.first, 0) << part;
  }
  EXPECT_EQ(measured.at("desktop text"), Widths(16, 0));

  // The browser's pictures of the page at both sizes.
  for (const auto& [width, height] : {std::pair{390u, 844u}, {1280u, 900u}}) {
    const fs::path shot = fs::absolute(dir_.Path()) / "shot.png";
    fs::remove(shot);
    Chromium("--screenshot='" + shot.string() + "' --window-size=" + std::to_string(width) + "," +
                 std::to_string(height),
             site / "index.html");
    EXPECT_EQ(test::PngSize(ReadFile(shot)), std::pair(width, height));
  }
  EXPECT_EQ(trap_.Count(), 0) << trap_.Requests();
}

// The trap sees what a page fetches from outside: the check above can fail.
TEST_F(WebPageBrowserTest, AFetchFromOutsideReachesTheTrap) {
  const fs::path page = fs::path(dir_.Path()) / "outside.html";
  WriteFile(page,
            "<!DOCTYPE html><html><body><img src=\"http://outside.example/x.png\">"
            "</body></html>");
  Chromium("--dump-dom", page);
  EXPECT_GT(trap_.Count(), 0);
  EXPECT_NE(trap_.Requests().find("outside.example/x.png"), std::string::npos) << trap_.Requests();
}

}  // namespace
}  // namespace marlo::web
