// The copy of this BBS's players into MARLO.ISC, made on the entries' bytes as they pass in file
// order. An entry of another board is passed over after a look at its BBS name; an entry of this
// BBS is matched to its players on its stored name and changed in place. So an update reads the
// file once, a block at a time, and holds no entry beyond the block in hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/interbbs_record.h"
#include "records/stored_players.h"

namespace marlo::records {

// A player's entry is the first one in file order whose name and BBS equal the player's name and
// `bbsName`, compared on the characters the entry's fields hold (25 and 35) without trailing
// blanks and regardless of case; so a name or BBS name too long for its field still finds its
// entry. An entry dated in `month` ("MM") takes the player's score, play date and games and this
// BBS's name as spelt now; an entry of an earlier month is left for the outside exchange, and no
// second entry is made meanwhile. Players who share a name (as the entries compare it) all go to
// the same entry, in player order. A player without an entry gets a new one, which the later
// players of that name find.
class InterBbsCopy {
 public:
  // `players` is read while the copy lasts.
  InterBbsCopy(const StoredPlayers& players, std::string_view bbsName, std::string_view month);

  // The next entry in file order (records 2 onward): the players it belongs to are copied into
  // it. True when its bytes changed.
  bool CopyInto(std::span<platform::Byte, kInterBbsRecordSize> entry);

  // After the last entry: the new entries of the players whose entry was not met, in the order of
  // their first player.
  std::vector<InterBbsRecordBytes> NewEntries() const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The first player whose name is `storedName` as the entries compare names, or kNone.
  std::uint32_t FirstPlayerNamed(std::string_view storedName) const;
  // Copies player p and those after it of the same name, each only into an entry of the month.
  void TakePlayersFrom(std::uint32_t p, std::span<platform::Byte, kInterBbsRecordSize> entry) const;
  void TakePlayer(std::uint32_t p, std::span<platform::Byte, kInterBbsRecordSize> entry) const;

  const StoredPlayers& players_;
  std::string
      bbsKey_;  // this BBS's name as compared: cut to its field, upper case, no trailing blanks
  std::string bbsField_;  // and as written into an entry
  std::string month_;
  std::vector<std::uint32_t> slots_;  // hash table of the first player of each name, kNone free
  std::vector<std::uint32_t> next_;   // the next player of the same name, kNone after the last
  std::vector<bool> met_;             // for a first player: its entry has been met
};

}  // namespace marlo::records
