#include "records/interbbs_copy.h"

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

// The copy as the door has always made it, on whole decoded entries with a map of names, kept
// here as the reference for the copy on bytes.
void ReferenceCopy(std::vector<InterBbsEntry>& entries, const std::vector<PlayerRecord>& players,
                   std::string_view bbsName, std::string_view month) {
  auto key = [](std::string_view name) {
    return platform::UpperCase(
        platform::TrimRight(name.substr(0, std::min<std::size_t>(name.size(), 25))));
  };
  auto sameBbs = [&](const InterBbsEntry& entry) {
    return platform::SameName(entry.Bbs,
                              bbsName.substr(0, std::min<std::size_t>(bbsName.size(), 35)));
  };
  auto take = [&](InterBbsEntry& entry, const PlayerRecord& player) {
    entry.Score = player.Score;
    entry.Reserved81 = " ";
    entry.Date = player.LastPlayDate.substr(0, 5);
    entry.Bbs = platform::FitField(bbsName, 35);
    char plays[16];
    std::snprintf(plays, sizeof plays, "%5d", static_cast<int>(player.TotalPlays));
    entry.Plays = plays;
  };
  std::unordered_map<std::string, std::size_t> ours;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (sameBbs(entries[k])) ours.try_emplace(key(entries[k].Name), k);
  }
  for (const PlayerRecord& player : players) {
    const auto found = ours.find(key(player.Name));
    if (found == ours.end()) {
      InterBbsEntry entry;
      entry.Name = platform::FitField(player.Name, 25);
      take(entry, player);
      ours.emplace(key(entry.Name), entries.size());
      entries.push_back(entry);
    } else if (InterBbsEntry& entry = entries[found->second]; entry.Date.substr(0, 2) == month) {
      take(entry, player);
    }
  }
}

// The copy on bytes, entry after entry as an update meets them, then the new entries.
std::vector<InterBbsRecordBytes> CopyOnBytes(const std::vector<InterBbsEntry>& entries,
                                             const std::vector<PlayerRecord>& players,
                                             std::string_view bbsName, std::string_view month,
                                             std::vector<bool>& changed) {
  StoredPlayers stored;
  for (const PlayerRecord& player : players) stored.Append(player);
  InterBbsCopy copy(stored, bbsName, month);
  std::vector<InterBbsRecordBytes> result;
  for (const InterBbsEntry& entry : entries) {
    result.push_back(EncodeInterBbsEntry(entry));
    changed.push_back(copy.CopyInto(result.back()));
  }
  for (const InterBbsRecordBytes& added : copy.NewEntries()) result.push_back(added);
  return result;
}

TEST(InterBbsCopyTest, SameBytesAsTheReferenceOverFilesOfEveryKind) {
  std::mt19937 random(7);
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  // Names that differ only in case, in trailing blanks or after the 25th character; BBS names
  // spelt in several ways, one longer than its field.
  const std::vector<std::string> names = {"ANN",
                                          "ann",
                                          "Ann   ",
                                          "BOB",
                                          "CAROL",
                                          "DAVE",
                                          "A VERY LONG PLAYER NAME OF THIRTY",
                                          "A VERY LONG PLAYER NAME OF SOMEONE",
                                          "EVE",
                                          "",
                                          "   LEADING"};
  const std::vector<std::string> boards = {
      "MY BBS",    "my bbs",  "My Bbs   ",
      "OTHER BBS", "MY BBS2", "THE BOARD WITH A NAME FAR TOO LONG TO STORE"};
  const std::vector<std::string> months = {"02", "01"};
  for (int round = 0; round < 300; ++round) {
    const std::string bbsName = pick({"MY BBS", "THE BOARD WITH A NAME FAR TOO LONG TO STORE"});
    std::vector<InterBbsEntry> entries(random() % 12);
    for (InterBbsEntry& entry : entries) {
      entry.Name = pick(names);
      entry.Bbs = pick(boards);
      entry.Score = static_cast<double>(random() % 5);
      entry.Date = pick(months) + "-0" + std::to_string(random() % 9 + 1);
      entry.Plays = "    " + std::to_string(random() % 10);
      entry.Location = pick({"NYC", "   "});
      entry.Unused131.fill(static_cast<platform::Byte>(random()));
    }
    std::vector<PlayerRecord> players(random() % 8);
    for (PlayerRecord& player : players) {
      player.Name = platform::FitField(pick(names), 30);
      player.Score = static_cast<double>(random() % 5);
      player.LastPlayDate = pick(months) + "-1" + std::to_string(random() % 9) + "-96";
      player.TotalPlays = static_cast<std::int16_t>(random() % 4);
    }
    std::vector<InterBbsEntry> reference = entries;
    ReferenceCopy(reference, players, bbsName, "02");
    std::vector<bool> changed;
    const std::vector<InterBbsRecordBytes> copied =
        CopyOnBytes(entries, players, bbsName, "02", changed);
    ASSERT_EQ(copied.size(), reference.size()) << "round " << round;
    for (std::size_t k = 0; k < copied.size(); ++k) {
      ASSERT_EQ(copied[k], EncodeInterBbsEntry(reference[k]))
          << "round " << round << ", entry " << k;
      if (k < entries.size()) {
        EXPECT_EQ(changed[k], copied[k] != EncodeInterBbsEntry(entries[k]))
            << "round " << round << ", entry " << k;
      }
    }
  }
}

}  // namespace
}  // namespace marlo::records
