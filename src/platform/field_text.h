// A text field of a fixed-size record, held in place: exactly N single-byte characters,
// left-aligned and blank-filled, without terminator, as the record stores it. A record made of
// such fields is a plain value that copies without allocating, so a file of many thousands of
// records is read into one block of memory and sorted by moving plain bytes.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_codec.h"

namespace marlo::platform {

template <std::size_t N>
class FieldText {
 public:
  FieldText() { chars_.fill(' '); }
  // The text cut to N characters, or filled with blanks.
  FieldText(std::string_view text) { Assign(text); }
  FieldText(const char* text) { Assign(text); }
  FieldText(const std::string& text) { Assign(text); }

  static constexpr std::size_t size() { return N; }
  std::string_view View() const { return {chars_.data(), N}; }
  operator std::string_view() const { return View(); }
  char operator[](std::size_t i) const { return chars_[i]; }
  std::string_view substr(std::size_t position, std::size_t count = std::string_view::npos) const {
    return View().substr(position, count);
  }
  bool starts_with(std::string_view prefix) const { return View().starts_with(prefix); }
  // The characters themselves, to change in place.
  std::span<char, N> Chars() { return chars_; }

  // Equal when the N characters held are exactly the text (blanks included).
  friend bool operator==(const FieldText& a, std::string_view b) { return a.View() == b; }
  template <typename Other>
  requires std::same_as<Other, FieldText>
  friend bool operator==(const FieldText& a, const Other& b) { return a.View() == b.View(); }
  friend std::ostream& operator<<(std::ostream& out, const FieldText& text) {
    return out << text.View();
  }

 private:
  void Assign(std::string_view text) {
    const std::size_t length = text.size() < N ? text.size() : N;
    if (length > 0) std::memcpy(chars_.data(), text.data(), length);
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(length), chars_.end(), ' ');
  }

  std::array<char, N> chars_;
};

// A stored text field as it is, every byte of it.
template <std::size_t N>
FieldText<N> ReadFieldText(std::span<const Byte, N> bytes) {
  return FieldText<N>(std::string_view(reinterpret_cast<const char*>(bytes.data()), N));
}

// A text field of a record (F a field of its layout), every byte of it.
template <RecordField F, typename Record>
FieldText<F.Width> GetFieldText(const Record& record) {
  return ReadFieldText<F.Width>(FieldBytes<F>(record));
}

}  // namespace marlo::platform
