#include "records/interbbs_copy.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/field_text.h"
#include "platform/text_field.h"

namespace marlo::records {
namespace {

using platform::Byte;
namespace layout = interbbs_entry_layout;
using EntryBytes = std::span<Byte, kInterBbsRecordSize>;

constexpr char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The part of a name that the entries compare: what fits the entry's name field, without
// trailing blanks.
std::string_view NamePart(std::string_view name) {
  return platform::TrimRight(name.substr(0, std::min(name.size(), layout::Name.Width)));
}

std::uint64_t NameHash(std::string_view part) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : part) {
    hash ^= static_cast<unsigned char>(UpperChar(c));
    hash *= 1099511628211u;
  }
  return hash;
}

// Whether a stored field holds `key` (upper case, no trailing blanks) regardless of case,
// followed by blanks only: the stored field's text is the key.
bool FieldHoldsKey(std::string_view stored, std::string_view key) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (UpperChar(stored[i]) != key[i]) return false;
  }
  return stored.substr(key.size()).find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

InterBbsCopy::InterBbsCopy(const StoredPlayers& players, std::string_view bbsName,
                           std::string_view month)
    : players_(players),
      bbsKey_(platform::UpperCase(
          platform::TrimRight(bbsName.substr(0, std::min(bbsName.size(), layout::Bbs.Width))))),
      bbsField_(platform::FitField(bbsName, layout::Bbs.Width)),
      month_(month),
      slots_(std::bit_ceil(2 * players.Count() + 2), kNone),
      next_(players.Count(), kNone),
      met_(players.Count(), false) {
  const std::size_t mask = slots_.size() - 1;
  std::vector<std::uint32_t> last;  // the last player so far of each first player's name
  last.resize(players.Count(), kNone);
  for (std::uint32_t p = 0; p < players.Count(); ++p) {
    const std::string_view part = NamePart(players.Name(p));
    std::size_t slot = NameHash(part) & mask;
    while (slots_[slot] != kNone &&
           !platform::SameName(NamePart(players.Name(slots_[slot])), part)) {
      slot = (slot + 1) & mask;
    }
    if (slots_[slot] == kNone) {
      slots_[slot] = p;
      last[p] = p;
    } else {
      const std::uint32_t first = slots_[slot];
      next_[last[first]] = p;
      last[first] = p;
    }
  }
}

std::uint32_t InterBbsCopy::FirstPlayerNamed(std::string_view storedName) const {
  const std::string_view part = NamePart(storedName);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = NameHash(part) & mask; slots_[slot] != kNone; slot = (slot + 1) & mask) {
    if (platform::SameName(NamePart(players_.Name(slots_[slot])), part)) return slots_[slot];
  }
  return kNone;
}

void InterBbsCopy::TakePlayer(std::uint32_t p, EntryBytes entry) const {
  platform::SetDouble<layout::Score>(entry, players_.Score(p));
  platform::SetText<layout::Reserved81>(entry, " ");
  platform::SetText<layout::Date>(entry, players_.LastPlayDate(p).substr(0, layout::Date.Width));
  platform::SetText<layout::Bbs>(entry, bbsField_);
  char plays[16];
  std::snprintf(plays, sizeof plays, "%5d", static_cast<int>(players_.TotalPlays(p)));
  platform::SetText<layout::Plays>(entry, plays);
}

void InterBbsCopy::TakePlayersFrom(std::uint32_t p, EntryBytes entry) const {
  for (; p != kNone; p = next_[p]) {
    if (platform::TextView<layout::Date>(entry).substr(0, 2) == month_) TakePlayer(p, entry);
  }
}

bool InterBbsCopy::CopyInto(EntryBytes entry) {
  if (!FieldHoldsKey(platform::TextView<layout::Bbs>(entry), bbsKey_)) return false;
  const std::uint32_t first = FirstPlayerNamed(platform::TextView<layout::Name>(entry));
  if (first == kNone || met_[first]) return false;
  met_[first] = true;
  InterBbsRecordBytes before;
  std::ranges::copy(entry, before.begin());
  TakePlayersFrom(first, entry);
  return !std::ranges::equal(entry, before);
}

std::vector<InterBbsRecordBytes> InterBbsCopy::NewEntries() const {
  std::vector<InterBbsRecordBytes> added;
  for (std::uint32_t p = 0; p < players_.Count(); ++p) {
    if (met_[p] || FirstPlayerNamed(players_.Name(p)) != p) continue;
    InterBbsEntry fresh;
    fresh.Name = platform::FitField(players_.Name(p), layout::Name.Width);
    InterBbsRecordBytes bytes = EncodeInterBbsEntry(fresh);
    TakePlayer(p, bytes);
    TakePlayersFrom(next_[p], bytes);
    added.push_back(bytes);
  }
  return added;
}

}  // namespace marlo::records
