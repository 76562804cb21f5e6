// BBSes of one league, each in a folder of its own under the test's folder with its
// configuration, its signing key, and a members file that holds every board; the exchange run
// in-process in a board's folder, as marlo-sysop runs in the door's folder.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "messages/store/message_file.h"
#include "messages/store/new_note.h"
#include "platform/clock.h"
#include "sysop/door_files.h"
#include "sysop/door_setup.h"
#include "sysop/exchange.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {

// A key pair of its own for each `fill`, the same in every run.
inline SigningKey TestKey(platform::Byte fill) {
  std::array<platform::Byte, 32> seed{};
  seed.fill(fill);
  return SigningKey(seed);
}

class LeagueTest : public SysopDirTest {
 protected:
  void SetUp() override {
    SysopDirTest::SetUp();
    root_ = std::filesystem::current_path();
    platform::ClockStartAt("1996-02-15T14:05:09");
  }

  // The folder of a board: its name's last word ("Board A" -> "A").
  static std::string FolderOf(const std::string& bbs) { return bbs.substr(bbs.rfind(' ') + 1); }

  // Runs `step` with the working directory in the board's folder.
  template <typename Step>
  auto In(const std::string& bbs, Step step) {
    struct Back {
      std::filesystem::path To;
      ~Back() { std::filesystem::current_path(To); }
    } back{std::filesystem::current_path()};
    std::filesystem::create_directories(root_ / FolderOf(bbs));
    std::filesystem::current_path(root_ / FolderOf(bbs));
    return step();
  }

  static void WriteConfig(const std::string& bbs, bool interBbs = true) {
    std::string text = "DOOR.SYS\r\n" + bbs +
                       "\r\nJane\r\nSysop\r\n0\r\n5\r\n0\r\nNONE\r\nNONE\r\n"
                       "NONE\r\nNONE\r\n2\r\n4\r\n30\r\nY\r\nY\r\n";
    for (int k = 0; k < 10; ++k) text += "000=00/00\r\n";
    for (int k = 0; k < 5; ++k) text += "XXXX/YYYY\r\n";
    text += std::string(interBbs ? "1" : "0") + "\r\nN\r\n10\r\n0\r\nN\r\nY\r\n";
    Write("NODE1.CFG", text);
  }

  // The boards with their keys, and the same members file (every board) in each folder.
  void MakeBoards(const std::vector<std::string>& names, bool interBbs = true) {
    std::string members;
    for (const std::string& bbs : names) {
      In(bbs, [&] {
        WriteConfig(bbs, interBbs);
        members += MemberLine({bbs, LoadSigningKey().Public()}) + "\n";
      });
    }
    for (const std::string& bbs : names) In(bbs, [&] { Write(kMembersFileName, members); });
  }

  static messages::MessageRecord Note(const std::string& from, const std::string& fromBbs,
                                      const std::string& to, const std::string& toBbs,
                                      const std::string& text,
                                      const std::string& date = "02-15-1996") {
    return messages::NewNote({.ToName = to,
                              .ToBbs = toBbs,
                              .Subject = "HELLO",
                              .FromPlayerName = from,
                              .FromBbs = fromBbs,
                              .SentDate = date},
                             text);
  }

  // A note written today by a caller of the board, as the door saves it.
  void WriteNote(const std::string& bbs, const std::string& from, const std::string& to,
                 const std::string& toBbs, const std::string& text) {
    const platform::ClockTime now = platform::ClockNow();
    const std::string today = messages::NoteDate(now.Year, now.Month, now.Day);
    In(bbs, [&] { messages::MessageFile().Save(Note(from, bbs, to, toBbs, text, today)); });
  }

  ExportReport Export(const std::string& bbs, const std::string& out = "../out") {
    return In(bbs, [&] { return ExportPacket(out, ReadDoorSetup("NODE1.CFG")); });
  }

  ImportReport Import(const std::string& bbs, const std::vector<std::string>& files) {
    return In(bbs, [&] { return ImportPackets(files, ReadDoorSetup("NODE1.CFG")); });
  }

  std::vector<NumberedNote> NotesAt(const std::string& bbs) {
    return In(bbs, [] { return ReadNotes(); });
  }

  std::filesystem::path root_;
};

}  // namespace marlo::sysop
