// Builders for PCBoard records in tests. Offsets are written out as numbers here, independently
// of the layouts in the code under test.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace marlo::bbs::testing {

// A record filled with a recognisable pattern, so bytes the writer must not touch can be checked.
template <std::size_t N>
std::array<std::uint8_t, N> PatternRecord() {
  std::array<std::uint8_t, N> record{};
  for (std::size_t i = 0; i < N; ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return record;
}

template <std::size_t N>
void PutAt(std::array<std::uint8_t, N>& record, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) record.at(offset + i) = static_cast<std::uint8_t>(text[i]);
}

template <std::size_t N>
void PutWordAt(std::array<std::uint8_t, N>& record, std::size_t offset, int value) {
  record.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
  record.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

template <std::size_t N>
void PutLongAt(std::array<std::uint8_t, N>& record, std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) record.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <std::size_t N>
std::string TextAt(const std::array<std::uint8_t, N>& record, std::size_t offset, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(record.data() + offset), size);
}

template <std::size_t N>
int WordAt(const std::array<std::uint8_t, N>& record, std::size_t offset) {
  return static_cast<std::int16_t>(record.at(offset) | (record.at(offset + 1) << 8));
}

// Offsets [offset, offset + size) of the given fields.
inline std::set<std::size_t> Span(std::initializer_list<std::pair<std::size_t, std::size_t>> fields) {
  std::set<std::size_t> offsets;
  for (const auto& [offset, size] : fields) {
    for (std::size_t i = 0; i < size; ++i) offsets.insert(offset + i);
  }
  return offsets;
}

// Offsets outside `written` whose bytes differ between the two records.
template <std::size_t N>
std::set<std::size_t> ChangedOutside(const std::array<std::uint8_t, N>& before,
                                     const std::array<std::uint8_t, N>& after,
                                     const std::set<std::size_t>& written) {
  std::set<std::size_t> changed;
  for (std::size_t i = 0; i < N; ++i) {
    if (before[i] != after[i] && !written.count(i)) changed.insert(i);
  }
  return changed;
}

}  // namespace marlo::bbs::testing
