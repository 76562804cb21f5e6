/*
 * Makes, recognises and reads the identities league notes carry. NewNoteId puts a '#' before
 * random Crockford digits, IsNoteId checks that exact shape, and NoteIdOf returns a record's
 * reserved field only when it has that shape.
 */
#include "sysop/league_note_id.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "sysop/league_keys.h"

namespace marlo::sysop {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";  // Crockford's base 32

}  // namespace

bool IsNoteId(std::string_view text) {
  return text.size() == kNoteIdSize && text.front() == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return kDigits.find(c) != std::string_view::npos; });
}

std::string NewNoteId() {
  NeedSodium();
  std::array<unsigned char, kNoteIdSize - 1> random{};
  randombytes_buf(random.data(), random.size());
  std::string id = "#";
  // There are 32 digits and 256 is a multiple of 32, so r % 32 picks each digit equally often,
  // giving 5 random bits per character.
  for (const unsigned char r : random) id.push_back(kDigits[r % kDigits.size()]);
  return id;
}

std::optional<std::string> NoteIdOf(
    std::span<const platform::Byte, messages::kMessageRecordSize> record) {
  const std::string text =
      platform::GetText<messages::message_record_layout::Reserved>(record);
  if (!IsNoteId(text)) return std::nullopt;
  return text;
}

}  // namespace marlo::sysop
