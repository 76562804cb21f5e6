// The door's fixed-size binary records. A record is an array of its size in bytes. Its header
// names its fields in a layout: one RecordField {offset, width} for each field, in byte order,
// bytes that the door does not use being fields of their own, so that every byte of the record
// belongs to exactly one named field. A static_assert beside each layout checks with
// TilesRecord that the fields follow one another without gap or overlap and end at the record's
// size. Fields are reached as fixed-size subspans, so a field that runs past its record does not
// compile.
//
// Integers are little-endian, reals 8-byte IEEE doubles little-endian, texts single-byte,
// left-aligned and blank-filled, without terminator.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace marlo::platform {

using Byte = std::uint8_t;

template <std::size_t N>
using RecordBytes = std::array<Byte, N>;

// Where a field lies in its record.
struct RecordField {
  std::size_t Offset = 0;
  std::size_t Width = 0;
};

// True when the fields, in the order given, lie one after another from byte `firstByte` to the
// end of a record of `recordSize` bytes: none empty, no gap, no overlap. `firstByte` is above 0
// only for the fields that a longer form of a record adds after the shorter form's end.
template <std::size_t K>
constexpr bool TilesRecord(const std::array<RecordField, K>& fields, std::size_t recordSize,
                           std::size_t firstByte = 0) {
  std::size_t next = firstByte;
  for (const RecordField& field : fields) {
    if (field.Offset != next || field.Width == 0) return false;
    next += field.Width;
  }
  return next == recordSize;
}

// ---- Values in spans of their own width ----

inline std::int16_t ReadInt16Le(std::span<const Byte, 2> b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

inline void WriteInt16Le(std::span<Byte, 2> b, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  b[0] = static_cast<Byte>(u & 0xFF);
  b[1] = static_cast<Byte>(u >> 8);
}

inline std::int32_t ReadInt32Le(std::span<const Byte, 4> b) {
  const std::uint32_t u =
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(u);
}

inline void WriteInt32Le(std::span<Byte, 4> b, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<Byte>((u >> (8 * i)) & 0xFF);
}

inline double ReadDoubleLe(std::span<const Byte, 8> b) {
  std::uint64_t u = 0;
  for (std::size_t i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  return std::bit_cast<double>(u);
}

inline void WriteDoubleLe(std::span<Byte, 8> b, double value) {
  const auto u = std::bit_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<Byte>((u >> (8 * i)) & 0xFF);
}

// A text field as stored, every byte of it (trailing blanks included).
template <std::size_t Width>
std::string ReadText(std::span<const Byte, Width> b) {
  return std::string(b.begin(), b.end());
}

// Left-aligned and filled with blanks; a longer text is cut to the field.
template <std::size_t Width>
void WriteText(std::span<Byte, Width> b, std::string_view text) {
  const std::size_t length = std::min(text.size(), Width);
  if (length > 0) std::memcpy(b.data(), text.data(), length);
  std::memset(b.data() + length, ' ', Width - length);
}

// ---- Fields of a record: F is a field of the record's layout ----

// The field's bytes in a record held as an array or a span of the record's size.
template <RecordField F, std::size_t N>
constexpr std::span<const Byte, F.Width> FieldBytes(std::span<const Byte, N> record) {
  static_assert(N != std::dynamic_extent, "a record of fixed size");
  return record.template subspan<F.Offset, F.Width>();
}
template <RecordField F, std::size_t N>
constexpr std::span<Byte, F.Width> FieldBytes(std::span<Byte, N> record) {
  static_assert(N != std::dynamic_extent, "a record of fixed size");
  return record.template subspan<F.Offset, F.Width>();
}
template <RecordField F, std::size_t N>
constexpr std::span<const Byte, F.Width> FieldBytes(const RecordBytes<N>& record) {
  return FieldBytes<F>(std::span<const Byte, N>(record));
}
template <RecordField F, std::size_t N>
constexpr std::span<Byte, F.Width> FieldBytes(RecordBytes<N>& record) {
  return FieldBytes<F>(std::span<Byte, N>(record));
}

template <RecordField F, typename Record>
std::string GetText(const Record& record) {
  return ReadText<F.Width>(FieldBytes<F>(record));
}

// The text where it lies in the record, without a copy.
template <RecordField F, typename Record>
std::string_view TextView(const Record& record) {
  const auto field = FieldBytes<F>(record);
  return {reinterpret_cast<const char*>(field.data()), F.Width};
}

// The text with every zero byte read as a blank (texts written zero-terminated in zero-filled
// fields).
template <RecordField F, typename Record>
std::string GetTextZerosAsBlanks(const Record& record) {
  std::string text = GetText<F>(record);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

template <RecordField F, typename Record>
void SetText(Record& record, std::string_view text) {
  WriteText<F.Width>(FieldBytes<F>(record), text);
}

// Bytes kept as they are (the areas of a record the door does not use).
template <RecordField F, typename Record>
std::array<Byte, F.Width> GetBytes(const Record& record) {
  const auto field = FieldBytes<F>(record);
  std::array<Byte, F.Width> bytes{};
  std::copy(field.begin(), field.end(), bytes.begin());
  return bytes;
}

template <RecordField F, typename Record>
void SetBytes(Record& record, const std::array<Byte, F.Width>& bytes) {
  std::copy(bytes.begin(), bytes.end(), FieldBytes<F>(record).begin());
}

template <RecordField F, typename Record>
std::uint8_t GetByte(const Record& record) {
  static_assert(F.Width == 1, "a one-byte field");
  return FieldBytes<F>(record)[0];
}

// Values outside 0 to 255 are held at the nearest end: a one-byte field cannot carry them, and
// wrapping would turn a security level of 256 into 0.
template <RecordField F, typename Record>
void SetByte(Record& record, std::int64_t value) {
  static_assert(F.Width == 1, "a one-byte field");
  FieldBytes<F>(record)[0] = static_cast<Byte>(std::clamp<std::int64_t>(value, 0, 255));
}

template <RecordField F, typename Record>
std::int16_t GetInt16(const Record& record) {
  return ReadInt16Le(FieldBytes<F>(record));
}

// Writes the low 16 bits of the value: a count wider than the field wraps, as a 16-bit counter
// does.
template <RecordField F, typename Record>
void SetInt16(Record& record, std::int64_t value) {
  WriteInt16Le(FieldBytes<F>(record),
               static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)));
}

template <RecordField F, typename Record>
std::int32_t GetInt32(const Record& record) {
  return ReadInt32Le(FieldBytes<F>(record));
}

template <RecordField F, typename Record>
void SetInt32(Record& record, std::int32_t value) {
  WriteInt32Le(FieldBytes<F>(record), value);
}

template <RecordField F, typename Record>
double GetDouble(const Record& record) {
  return ReadDoubleLe(FieldBytes<F>(record));
}

template <RecordField F, typename Record>
void SetDouble(Record& record, double value) {
  WriteDoubleLe(FieldBytes<F>(record), value);
}

// ---- Records and the bytes of files ----

// The first N bytes of a file's content as a record. A shorter content raises error 62 (Input
// past end) at `location`.
template <std::size_t N>
RecordBytes<N> RecordOf(std::string_view content, int location) {
  if (content.size() < N) {
    RaiseError(
        kInputPastEnd,
        "record of " + std::to_string(N) + " bytes, file holds " + std::to_string(content.size()),
        location);
  }
  RecordBytes<N> record{};
  std::copy_n(reinterpret_cast<const Byte*>(content.data()), N, record.begin());
  return record;
}

// The record's bytes as a string, for writing.
template <std::size_t N>
std::string RecordText(const RecordBytes<N>& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), N);
}

// Bytes of a text, for writing.
inline std::span<const Byte> BytesOf(std::string_view text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

// Bytes read, as the text they hold.
inline std::string_view TextOf(std::span<const Byte> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace marlo::platform
