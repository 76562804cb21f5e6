// Fixed-length PCBoard records as byte arrays with explicit field offsets. A field is named by a
// constant {offset, size}; every access checks at compile time that the field lies inside the
// record and has the size its type needs. The bytes are converted by the door's record codecs
// (platform/record_codec.h): integers little-endian, texts blank-padded and cut to the field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/record_codec.h"

namespace marlo::bbs {

struct RecordField {
  std::size_t Offset;
  std::size_t Size;
};

template <std::size_t N>
using RecordBytes = std::array<platform::Byte, N>;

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

// The field's bytes; a field that runs past its record does not compile.
template <RecordField F, std::size_t N>
std::span<const platform::Byte, F.Size> FieldBytes(const RecordBytes<N>& record) {
  return std::span<const platform::Byte, N>(record).template subspan<F.Offset, F.Size>();
}
template <RecordField F, std::size_t N>
std::span<platform::Byte, F.Size> FieldBytes(RecordBytes<N>& record) {
  return std::span<platform::Byte, N>(record).template subspan<F.Offset, F.Size>();
}

template <RecordField F, std::size_t N>
std::string GetText(const RecordBytes<N>& record) {
  return platform::ReadText<F.Size>(FieldBytes<F>(record));
}

// The field with every zero byte turned into a blank (texts that PCBoard ends with a zero byte).
template <RecordField F, std::size_t N>
std::string GetTextZerosAsBlanks(const RecordBytes<N>& record) {
  std::string text = GetText<F>(record);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

template <RecordField F, std::size_t N>
void PutText(RecordBytes<N>& record, std::string_view text) {
  platform::WriteText<F.Size>(FieldBytes<F>(record), text);
}

template <RecordField F, std::size_t N>
std::uint8_t GetByte(const RecordBytes<N>& record) {
  return FieldBytes<F>(record)[0];
}

// Values outside 0 to 255 are held at the nearest end: a one-byte field cannot carry them, and
// wrapping would turn a security level of 256 into 0.
template <RecordField F, std::size_t N>
void PutByte(RecordBytes<N>& record, std::int64_t value) {
  static_assert(F.Size == 1, "byte field");
  FieldBytes<F>(record)[0] = static_cast<platform::Byte>(std::clamp<std::int64_t>(value, 0, 255));
}

template <RecordField F, std::size_t N>
std::int16_t GetInt16(const RecordBytes<N>& record) {
  return platform::ReadInt16Le(FieldBytes<F>(record));
}

// Writes the low 16 bits of the value (counts wider than the field wrap, as PCBoard's own do).
template <RecordField F, std::size_t N>
void PutInt16(RecordBytes<N>& record, std::int64_t value) {
  platform::WriteInt16Le(FieldBytes<F>(record),
                         static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)));
}

template <RecordField F, std::size_t N>
std::int32_t GetInt32(const RecordBytes<N>& record) {
  return platform::ReadInt32Le(FieldBytes<F>(record));
}

template <RecordField F, std::size_t N>
void PutInt32(RecordBytes<N>& record, std::int32_t value) {
  platform::WriteInt32Le(FieldBytes<F>(record), value);
}

// The first N bytes of a file's content as a record. A shorter content raises error 62 (Input
// past end) at `location`.
template <std::size_t N>
RecordBytes<N> RecordOf(std::string_view content, int location) {
  if (content.size() < N) {
    platform::RaiseError(
        platform::kInputPastEnd,
        "record of " + std::to_string(N) + " bytes, file holds " + std::to_string(content.size()),
        location);
  }
  RecordBytes<N> record{};
  std::copy_n(reinterpret_cast<const std::uint8_t*>(content.data()), N, record.begin());
  return record;
}

// Bytes of a text, for writing.
inline std::span<const platform::Byte> BytesOf(std::string_view text) {
  return {reinterpret_cast<const platform::Byte*>(text.data()), text.size()};
}

// The record's bytes as a string, for writing.
template <std::size_t N>
std::string RecordText(const RecordBytes<N>& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), N);
}

}  // namespace marlo::bbs
