#include "platform/line_setting.h"

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(LineSettingTest, ParsesEveryForm) {
  struct Case {
    const char* Value;
    int Port;
    std::optional<LineSetting> Expected;
  } cases[] = {
      {nullptr, 1, LineSetting{LineKind::Device, "/dev/ttyS0", -1}},
      {nullptr, 4, LineSetting{LineKind::Device, "/dev/ttyS3", -1}},
      {"", 2, LineSetting{LineKind::Device, "/dev/ttyS1", -1}},
      {nullptr, 0, std::nullopt},
      {nullptr, -3, std::nullopt},
      {"/dev/ttyUSB0", 1, LineSetting{LineKind::Device, "/dev/ttyUSB0", -1}},
      {"/dev/pts/7", 9, LineSetting{LineKind::Device, "/dev/pts/7", -1}},
      {"stdio", 1, LineSetting{LineKind::Stdio, "", -1}},
      {"STDIO", 1, LineSetting{LineKind::Stdio, "", -1}},
      {"fd:0", 1, LineSetting{LineKind::Descriptor, "", 0}},
      {"fd:5", 1, LineSetting{LineKind::Descriptor, "", 5}},
      {"FD:12", 1, LineSetting{LineKind::Descriptor, "", 12}},
      {"telnet:3", 1, LineSetting{LineKind::Telnet, "", 3}},
      {"Telnet:2147483647", 1, LineSetting{LineKind::Telnet, "", 2147483647}},
      // Malformed descriptors are refused, not taken as paths.
      {"fd:", 1, std::nullopt},
      {"fd:x", 1, std::nullopt},
      {"fd:-1", 1, std::nullopt},
      {"fd:+1", 1, std::nullopt},
      {"fd: 1", 1, std::nullopt},
      {"fd:1 ", 1, std::nullopt},
      {"fd:2147483648", 1, std::nullopt},
      {"fd:99999999999999999999", 1, std::nullopt},
      {"telnet:", 1, std::nullopt},
      {"telnet:3x", 1, std::nullopt},
      {"tcp:127.0.0.1:5000", 1, LineSetting{LineKind::Connect, "127.0.0.1", -1, 5000}},
      {"TCP:localhost:1", 0, LineSetting{LineKind::Connect, "localhost", -1, 1}},
      {"tcp:[::1]:65535", 1, LineSetting{LineKind::Connect, "::1", -1, 65535}},
      {"tcp:", 1, std::nullopt},
      {"tcp:localhost", 1, std::nullopt},
      {"tcp::23", 1, std::nullopt},
      {"tcp:[]:23", 1, std::nullopt},
      {"tcp:host:0", 1, std::nullopt},
      {"tcp:host:65536", 1, std::nullopt},
      {"tcp:host:-1", 1, std::nullopt},
      {"tcp:host:2x", 1, std::nullopt},
      // Near misses of the keywords are paths.
      {"stdio2", 1, LineSetting{LineKind::Device, "stdio2", -1}},
      {"std", 1, LineSetting{LineKind::Device, "std", -1}},
      {"fd", 1, LineSetting{LineKind::Device, "fd", -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value == nullptr ? "(unset)" : c.Value);
    EXPECT_EQ(ParseLineSetting(c.Value, c.Port), c.Expected);
  }
}

TEST(LineSettingTest, DescribesAsWritten) {
  for (const char* value :
       {"/dev/ttyS0", "stdio", "fd:7", "telnet:4", "tcp:127.0.0.1:5000", "tcp:[::1]:23"})
    EXPECT_EQ(DescribeLineSetting(*ParseLineSetting(value, 1)), value);
}

}  // namespace
}  // namespace marlo::platform
