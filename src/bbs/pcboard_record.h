// Fixed-length PCBoard records as byte arrays with explicit field offsets. A field is named by a
// constant {offset, size}; every access checks at compile time that the field lies inside the
// record and has the size its type needs. Integers are little-endian; text fields are
// single-byte, blank-padded on the right when written and cut to the field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace marlo::bbs {

struct RecordField {
  std::size_t Offset;
  std::size_t Size;
};

template <std::size_t N>
using RecordBytes = std::array<std::uint8_t, N>;

// True when no two fields of a layout overlap (checked with static_assert beside each layout).
template <std::size_t K>
constexpr bool FieldsDisjoint(const std::array<RecordField, K>& fields) {
  for (std::size_t i = 0; i < K; ++i) {
    for (std::size_t j = i + 1; j < K; ++j) {
      const RecordField& a = fields[i];
      const RecordField& b = fields[j];
      if (a.Offset < b.Offset + b.Size && b.Offset < a.Offset + a.Size) return false;
    }
  }
  return true;
}

template <RecordField F, std::size_t N>
std::string GetText(const RecordBytes<N>& record) {
  static_assert(F.Size > 0 && F.Offset + F.Size <= N, "field outside the record");
  return std::string(reinterpret_cast<const char*>(record.data() + F.Offset), F.Size);
}

// The field with every zero byte turned into a blank (names that PCBoard ends with a zero byte).
template <RecordField F, std::size_t N>
std::string GetTextZerosAsBlanks(const RecordBytes<N>& record) {
  std::string text = GetText<F>(record);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

template <RecordField F, std::size_t N>
void PutText(RecordBytes<N>& record, std::string_view text) {
  static_assert(F.Size > 0 && F.Offset + F.Size <= N, "field outside the record");
  for (std::size_t i = 0; i < F.Size; ++i) {
    record[F.Offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

template <RecordField F, std::size_t N>
std::uint8_t GetByte(const RecordBytes<N>& record) {
  static_assert(F.Size == 1 && F.Offset < N, "byte field");
  return record[F.Offset];
}

// Values outside 0 to 255 are held at the nearest end: a one-byte field cannot carry them, and
// wrapping would turn a security level of 256 into 0.
template <RecordField F, std::size_t N>
void PutByte(RecordBytes<N>& record, std::int64_t value) {
  static_assert(F.Size == 1 && F.Offset < N, "byte field");
  record[F.Offset] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

template <RecordField F, std::size_t N>
std::int16_t GetInt16(const RecordBytes<N>& record) {
  static_assert(F.Size == 2 && F.Offset + 2 <= N, "16-bit field");
  return static_cast<std::int16_t>(record[F.Offset] | (record[F.Offset + 1] << 8));
}

// Writes the low 16 bits of the value.
template <RecordField F, std::size_t N>
void PutInt16(RecordBytes<N>& record, std::int64_t value) {
  static_assert(F.Size == 2 && F.Offset + 2 <= N, "16-bit field");
  const auto bits = static_cast<std::uint16_t>(value & 0xFFFF);
  record[F.Offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[F.Offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

template <RecordField F, std::size_t N>
std::int32_t GetInt32(const RecordBytes<N>& record) {
  static_assert(F.Size == 4 && F.Offset + 4 <= N, "32-bit field");
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(record[F.Offset + i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

template <RecordField F, std::size_t N>
void PutInt32(RecordBytes<N>& record, std::int32_t value) {
  static_assert(F.Size == 4 && F.Offset + 4 <= N, "32-bit field");
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) record[F.Offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The first N bytes of a file's content as a record. A shorter content raises error 62 (Input
// past end) at `location`.
template <std::size_t N>
RecordBytes<N> RecordOf(std::string_view content, int location) {
  if (content.size() < N) {
    platform::RaiseError(platform::kInputPastEnd,
                         "record of " + std::to_string(N) + " bytes, file holds " +
                             std::to_string(content.size()),
                         location);
  }
  RecordBytes<N> record{};
  std::copy_n(reinterpret_cast<const std::uint8_t*>(content.data()), N, record.begin());
  return record;
}

// The record's bytes as a string, for writing.
template <std::size_t N>
std::string RecordText(const RecordBytes<N>& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), N);
}

}  // namespace marlo::bbs
