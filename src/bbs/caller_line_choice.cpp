#include "bbs/caller_line_choice.h"

#include "bbs/drop_choice.h"
#include "platform/error.h"
#include "platform/strict_integer.h"
#include "platform/text_field.h"

namespace marlo::bbs {
namespace {

// A handle as a descriptor: decimal digits with an optional sign, above 0 and within int.
// Anything else (-1, 0, empty, a number too large, text) names no descriptor.
std::optional<int> InheritedDescriptor(std::string_view text) {
  text = platform::Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return platform::ParseInteger<int>(text, 1);
}

}  // namespace

std::optional<platform::LineSetting> LineNamedBySysop(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::optional<platform::LineSetting> named = platform::ParseLineSetting(value);
  if (!named)
    platform::RaiseError(platform::kBadFileName,
                         std::string("MARLO_LINE=") + value + " names no line (" +
                             std::string(platform::kLineSettingForms) + ")");
  return named;
}

platform::LineSetting Door32Line(std::string_view commType, std::string_view handle) {
  using platform::LineKind;
  const std::string_view type = platform::Trim(commType);
  const std::optional<int> fd = InheritedDescriptor(handle);
  if (fd && type == "2") return {LineKind::Telnet, {}, *fd, 0, /*Negotiated=*/true};
  if (fd && type == "1") return {LineKind::Descriptor, {}, *fd, 0};
  return {LineKind::Stdio, {}, -1, 0};
}

CallerLineChoice ChooseCallerLine(const std::optional<platform::LineSetting>& named,
                                  const CallerState& caller) {
  if (named) return {false, named};
  if (caller.DropFileType == kDoor32Sys)
    return {false, Door32Line(caller.Door32CommType, caller.Door32Handle)};
  if (caller.ConnectBaud == "LOCAL") return {true, std::nullopt};
  return {false, platform::SerialPortLine(caller.ComPort)};
}

}  // namespace marlo::bbs
