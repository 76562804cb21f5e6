#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace marlo::platform {
namespace {

constexpr char kEsc = '\x1B';

struct Sequence {
  std::string_view Text;
  unsigned char Scan;
};

// ESC [ and ESC O forms: xterm in normal and application cursor mode, VT220 function keys,
// the Linux console's ESC [ [ A ... for F1-F5, rxvt's Home.
constexpr Sequence kSequences[] = {
    {"\x1B[A", kScanUp},    {"\x1BOA", kScanUp},                           // Up
    {"\x1B[B", kScanDown},  {"\x1BOB", kScanDown},                         // Down
    {"\x1B[C", kScanRight}, {"\x1BOC", kScanRight},                        // Right
    {"\x1B[D", kScanLeft},  {"\x1BOD", kScanLeft},                         // Left
    {"\x1B[H", kScanHome},  {"\x1BOH", kScanHome},                         // Home
    {"\x1B[1~", kScanHome}, {"\x1B[7~", kScanHome},                        // Home
    {"\x1BOP", kScanF1},    {"\x1B[11~", kScanF1},  {"\x1B[[A", kScanF1},  // F1
    {"\x1BOQ", kScanF2},    {"\x1B[12~", kScanF2},  {"\x1B[[B", kScanF2},  // F2
    {"\x1BOR", kScanF3},    {"\x1B[13~", kScanF3},  {"\x1B[[C", kScanF3},  // F3
    {"\x1BOS", kScanF4},    {"\x1B[14~", kScanF4},  {"\x1B[[D", kScanF4},  // F4
    {"\x1B[15~", kScanF5},  {"\x1B[[E", kScanF5},                          // F5
    {"\x1B[17~", kScanF6},                                                 // F6
    {"\x1B[18~", kScanF7},                                                 // F7
    {"\x1B[19~", kScanF8},                                                 // F8
    {"\x1B[20~", kScanF9},                                                 // F9
    {"\x1B[21~", kScanF10},                                                // F10
};

// Scan codes of the letter keys, in the order of the PC keyboard's rows.
constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr unsigned char kLetterRowStart[] = {0x10, 0x1E, 0x2C};

// A control sequence from a terminal is not longer than this; more is garbage.
constexpr std::size_t kMaxSequence = 32;

int AltLetterScan(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int row = 0; row < 3; ++row) {
    std::size_t at = kLetterRows[row].find(c);
    if (at != std::string_view::npos) return kLetterRowStart[row] + static_cast<int>(at);
  }
  return -1;
}

KeyDecode Complete(std::size_t length, std::string key) {
  return {KeyMatch::Complete, length, std::move(key)};
}
KeyDecode Drop(std::size_t length) { return {KeyMatch::NoMatch, length, {}}; }
KeyDecode Wait() { return {KeyMatch::Partial, 0, {}}; }

KeyDecode Lookup(std::string_view sequence) {
  for (const Sequence& s : kSequences)
    if (s.Text == sequence) return Complete(sequence.size(), ExtendedKey(s.Scan));
  return Drop(sequence.size());
}

// The length of the control sequence at the start of bytes (ESC [ ...), 0 while it is
// unfinished, or -n when it is malformed after n bytes.
long ControlSequenceLength(std::string_view bytes) {
  if (bytes.size() < 3) return 0;
  if (bytes[2] == '[') return bytes.size() < 4 ? 0 : 4;  // Linux console F1-F5
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == bytes.size()) return i >= kMaxSequence ? -static_cast<long>(i) : 0;
  if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return static_cast<long>(i + 1);
  return -static_cast<long>(i);
}

KeyDecode DecodeEscape(std::string_view bytes, bool timedOut) {
  if (bytes.size() == 1) return timedOut ? Complete(1, std::string(1, kEsc)) : Wait();
  const char second = bytes[1];
  if (second == '[') {
    const long length = ControlSequenceLength(bytes);
    if (length > 0) return Lookup(bytes.substr(0, static_cast<std::size_t>(length)));
    if (length < 0) return Drop(static_cast<std::size_t>(-length));
    return timedOut ? Complete(1, std::string(1, kEsc)) : Wait();
  }
  if (second == 'O') {
    if (bytes.size() >= 3) return Lookup(bytes.substr(0, 3));
    // Nothing followed: it was Alt-O.
    return timedOut ? Complete(2, ExtendedKey(static_cast<unsigned char>(AltLetterScan('O'))))
                    : Wait();
  }
  const int scan = AltLetterScan(second);
  if (scan >= 0) return Complete(2, ExtendedKey(static_cast<unsigned char>(scan)));
  return Complete(1, std::string(1, kEsc));
}

KeyDecode DecodeUtf8(std::string_view bytes, bool timedOut) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0) return Drop(1);
  char32_t ch = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return timedOut ? Drop(i) : Wait();
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return Drop(i);
    ch = (ch << 6) | (next & 0x3F);
  }
  // Only the upper half: a typed glyph of codes 1-31 or 127 would be a control key.
  const int code = UnicodeToCp437(ch);
  if (code < 128) return Drop(length);
  return Complete(length, std::string(1, static_cast<char>(code)));
}

}  // namespace

std::string ExtendedKey(unsigned char scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

KeyDecode DecodeKey(std::string_view bytes, int elapsedMs) {
  if (bytes.empty()) return Wait();
  const bool timedOut = elapsedMs >= kEscapeTimeMs;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) return DecodeEscape(bytes, timedOut);
  if (first == 0) return Drop(1);  // a NUL would read as the start of an extended key
  if (first == 127) return Complete(1, "\x08");
  if (first < 128) return Complete(1, std::string(1, static_cast<char>(first)));
  return DecodeUtf8(bytes, timedOut);
}

}  // namespace marlo::platform
