#include "platform/utf8_output.h"

#include "platform/cp437.h"

namespace marlo::platform {
namespace {

constexpr std::string_view kCursorHome = "\x1B[H";
// Cancels an escape sequence on the caller's terminal, where the local console drops a high
// byte that ends one.
constexpr char kCancel = '\x18';

bool ClearsWholeScreen(const AnsiParser& parser, std::uint8_t final) {
  return final == 'J' && parser.Private == 0 && parser.Intermediate == 0 &&
         parser.ParamCount >= 1 && parser.Params[0] == 2;
}

}  // namespace

void EncodeForUtf8Caller(Utf8Encoder& encoder, std::string_view cp437, std::string& out) {
  for (const char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    const bool inSequence = encoder.Parser.State != AnsiState::Ground;
    const AnsiAction action = AnsiStep(encoder.Parser, byte);
    if (action.Kind == AnsiActionKind::Print) {
      AppendUtf8(out, Cp437ToUnicode(byte));
      continue;
    }
    if (byte >= 0x80) {
      if (inSequence) out += kCancel;
      continue;
    }
    out += c;
    if (action.Kind == AnsiActionKind::CsiDispatch && ClearsWholeScreen(encoder.Parser, byte))
      out += kCursorHome;
  }
}

}  // namespace marlo::platform
