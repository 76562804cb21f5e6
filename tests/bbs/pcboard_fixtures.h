// Builders for PCBoard records in tests. Offsets are written out as numbers here, independently
// of the layouts in the code under test.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace marlo::bbs::droptest {

// A record filled with a recognisable pattern, so bytes the writer must not touch can be checked.
template <std::size_t N>
std::array<std::uint8_t, N> PatternRecord() {
  std::array<std::uint8_t, N> record{};
  for (std::size_t i = 0; i < N; ++i) record[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return record;
}

template <std::size_t N>
void PutAt(std::array<std::uint8_t, N>& record, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    record.at(offset + i) = static_cast<std::uint8_t>(text[i]);
}

template <std::size_t N>
void PutWordAt(std::array<std::uint8_t, N>& record, std::size_t offset, int value) {
  record.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
  record.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

template <std::size_t N>
void PutLongAt(std::array<std::uint8_t, N>& record, std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i)
    record.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <std::size_t N>
std::string TextAt(const std::array<std::uint8_t, N>& record, std::size_t offset,
                   std::size_t size) {
  return std::string(reinterpret_cast<const char*>(record.data() + offset), size);
}

template <std::size_t N>
int WordAt(const std::array<std::uint8_t, N>& record, std::size_t offset) {
  return static_cast<std::int16_t>(record.at(offset) | (record.at(offset + 1) << 8));
}

// The first `size` bytes of a record as a file's content.
template <std::size_t N>
std::string RecordString(const std::array<std::uint8_t, N>& record, std::size_t size = N) {
  return std::string(reinterpret_cast<const char*>(record.data()), size);
}

// Offsets [offset, offset + size) of the given fields.
inline std::set<std::size_t> Span(
    std::initializer_list<std::pair<std::size_t, std::size_t>> fields) {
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

// A PCBOARD.SYS record of a remote caller on node 3, on top of a byte pattern.
inline std::array<std::uint8_t, 128> SamplePcboardSys() {
  auto r = PatternRecord<128>();
  PutAt(r, 0, "-1 0-1 0");  // display on, printer off, page bell on, alarm off
  PutAt(r, 8, "N");
  PutAt(r, 9, "-1");
  PutAt(r, 11, "Y");
  PutAt(r, 12, "A");
  PutAt(r, 13, "38400");
  PutAt(r, 18, "2400 ");
  PutWordAt(r, 23, 57);
  PutAt(r, 25, "JANE           ");
  PutAt(r, 40, "SECRET      ");
  PutWordAt(r, 52, 18 * 60 + 30);
  PutWordAt(r, 54, 12);
  PutAt(r, 56, "18:30");
  PutWordAt(r, 61, 90);
  PutWordAt(r, 63, 100);
  PutAt(r, 65, "7");
  PutAt(r, 80, ".FRE");
  PutAt(r, 84, "JANE PLAYER              ");
  PutWordAt(r, 109, 45);
  r[111] = 3;
  PutAt(r, 125, "2");
  return r;
}

// The caller's record in the PCBoard user file.
inline std::array<std::uint8_t, 400> SampleUserRecord() {
  auto r = PatternRecord<400>();
  PutAt(r, 25, "Springfield, OR         ");
  PutAt(r, 61, "541-555-0102 ");
  PutAt(r, 74, "541-555-0101 ");
  PutAt(r, 87, "951224");
  PutAt(r, 98, "Y");
  PutAt(r, 99, "Z");
  PutAt(r, 101, "951220");
  r[107] = 110;
  PutWordAt(r, 108, 42);
  r[110] = 24;
  PutWordAt(r, 111, 12);
  PutWordAt(r, 113, 34);
  PutAt(r, 123, "Plays cards                   ");
  PutWordAt(r, 183, 25);
  PutAt(r, 185, "991231");
  return r;
}

// A USERS.SYS record of the long layout (its first 258 bytes are the short one).
inline std::array<std::uint8_t, 285> SampleUsersSys(int version) {
  auto r = PatternRecord<285>();
  PutWordAt(r, 0, version);
  PutAt(r, 40, std::string("JANE PLAYER\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 26));
  PutAt(r, 66, std::string("Springfield\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 25));
  PutAt(r, 91, std::string("SECRET\0\0\0\0\0\0\0", 13));
  PutAt(r, 104, std::string("541-555-0102\0\0", 14));
  PutAt(r, 118, "541-555-0101  ");
  PutAt(r, 134, "17:15 ");
  r[140] = 1;
  PutAt(r, 141, "Z");
  PutWordAt(r, 145, 110);
  PutWordAt(r, 147, 42);
  r[149] = 24;
  PutWordAt(r, 150, 12);
  PutWordAt(r, 152, 34);
  PutLongAt(r, 154, 500000);
  PutAt(r, 158, std::string("Plays cards\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 31));
  PutWordAt(r, 220, 25);
  PutWordAt(r, 226, 4);
  PutLongAt(r, 228, 7000000);
  PutLongAt(r, 232, 3000000);
  r[236] = 0;
  PutLongAt(r, 250, 812);
  PutLongAt(r, 254, 37);
  PutAt(r, 258, "1");
  PutAt(r, 259, std::string("JANIE\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 26));
  return r;
}

}  // namespace marlo::bbs::droptest
