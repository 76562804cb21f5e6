// The character set of the caller's terminal, from MARLO_CHARSET:
//   unset, empty or cp437   code page 437, the bytes the door has always sent
//   utf8 (or utf-8)         a terminal of today: code page 437 is sent as UTF-8 and the caller's
//                           UTF-8 is read one character at a time
//   auto                    one cursor-position probe at start-up decides (cursor_probe.h)
// The words are matched ignoring case.
#pragma once

#include <optional>

namespace marlo::platform {

enum class CallerCharset { Cp437, Utf8 };

enum class CharsetSetting { Cp437, Utf8, Auto };

// value: MARLO_CHARSET (nullptr when unset). Empty when the value names no setting.
std::optional<CharsetSetting> ParseCharsetSetting(const char* value);

}  // namespace marlo::platform
