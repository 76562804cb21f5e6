#include "platform/caller_charset.h"

#include <string>
#include <string_view>

#include "platform/text_field.h"

namespace marlo::platform {

std::optional<CharsetSetting> ParseCharsetSetting(const char* value) {
  const std::string word = UpperCase(value == nullptr ? std::string_view{} : value);
  if (word.empty() || word == "CP437") return CharsetSetting::Cp437;
  if (word == "UTF8" || word == "UTF-8") return CharsetSetting::Utf8;
  if (word == "AUTO") return CharsetSetting::Auto;
  return std::nullopt;
}

}  // namespace marlo::platform
