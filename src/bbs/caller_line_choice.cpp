#include "bbs/caller_line_choice.h"

#include <charconv>

#include "bbs/drop_choice.h"
#include "platform/text_field.h"

namespace marlo::bbs {
namespace {

// A handle as a descriptor: decimal digits with an optional sign, above 0 and within int.
// Anything else (-1, 0, empty, a number too large, text) names no descriptor.
std::optional<int> InheritedDescriptor(std::string_view text) {
  text = platform::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

platform::LineSetting Door32Line(std::string_view commType, std::string_view handle) {
  using platform::LineKind;
  const std::string_view type = platform::Trim(commType);
  const std::optional<int> fd = InheritedDescriptor(handle);
  if (fd && type == "2") return {LineKind::Telnet, {}, *fd, 0};
  if (fd && type == "1") return {LineKind::Descriptor, {}, *fd, 0};
  return {LineKind::Stdio, {}, -1, 0};
}

CallerLineChoice ChooseCallerLine(const char* marloLine, const CallerState& caller) {
  if (marloLine != nullptr && *marloLine != '\0')
    return {false, platform::ParseLineSetting(marloLine, caller.ComPort)};
  if (caller.DropFileType == kDoor32Sys)
    return {false, Door32Line(caller.Door32CommType, caller.Door32Handle)};
  if (caller.ConnectBaud == "LOCAL") return {true, std::nullopt};
  return {false, platform::ParseLineSetting(nullptr, caller.ComPort)};
}

}  // namespace marlo::bbs
