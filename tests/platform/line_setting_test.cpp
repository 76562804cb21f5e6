#include "platform/line_setting.h"

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(LineSettingTest, ParsesEveryFormAndRefusesWhatNamesNoLine) {
  struct Case {
    const char* Value;
    std::optional<LineSetting> Expected;
  } cases[] = {
      {"/dev/ttyUSB0", LineSetting{LineKind::Device, "/dev/ttyUSB0", -1}},
      {"/dev/pts/7", LineSetting{LineKind::Device, "/dev/pts/7", -1}},
      {"stdio", LineSetting{LineKind::Stdio, "", -1}},
      {"STDIO", LineSetting{LineKind::Stdio, "", -1}},
      {"fd:0", LineSetting{LineKind::Descriptor, "", 0}},
      {"fd:5", LineSetting{LineKind::Descriptor, "", 5}},
      {"FD:12", LineSetting{LineKind::Descriptor, "", 12}},
      {"telnet:3", LineSetting{LineKind::Telnet, "", 3}},
      {"Telnet:2147483647", LineSetting{LineKind::Telnet, "", 2147483647}},
      {"tcp:127.0.0.1:5000", LineSetting{LineKind::Connect, "127.0.0.1", -1, 5000}},
      {"TCP:localhost:1", LineSetting{LineKind::Connect, "localhost", -1, 1}},
      {"tcp:[::1]:65535", LineSetting{LineKind::Connect, "::1", -1, 65535}},
      // Values that name no line: never a device of that name, never a visit at the console.
      {"", std::nullopt},
      {"fd:", std::nullopt},
      {"fd:x", std::nullopt},
      {"fd:abc", std::nullopt},
      {"fd:-1", std::nullopt},
      {"fd:+1", std::nullopt},
      {"fd: 1", std::nullopt},
      {"fd:1 ", std::nullopt},
      {"fd:2147483648", std::nullopt},
      {"fd:99999999999", std::nullopt},
      {"telnet:", std::nullopt},
      {"telnet:3x", std::nullopt},
      {"tcp:", std::nullopt},
      {"tcp:127.0.0.1", std::nullopt},
      {"tcp:127.0.0.1:99999", std::nullopt},
      {"tcp::23", std::nullopt},
      {"tcp:[]:23", std::nullopt},
      {"tcp:host:0", std::nullopt},
      {"tcp:host:-1", std::nullopt},
      {"tcp:host:2x", std::nullopt},
      {"bogus", std::nullopt},
      {"stdio2", std::nullopt},
      {"fd", std::nullopt},
      {"dev/ttyS0", std::nullopt},
      {"/", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(ParseLineSetting(c.Value), c.Expected);
  }
}

TEST(LineSettingTest, TheSerialDeviceOfAComPort) {
  EXPECT_EQ(SerialPortLine(1), (LineSetting{LineKind::Device, "/dev/ttyS0", -1}));
  EXPECT_EQ(SerialPortLine(4), (LineSetting{LineKind::Device, "/dev/ttyS3", -1}));
  EXPECT_EQ(SerialPortLine(0), std::nullopt);
  EXPECT_EQ(SerialPortLine(-3), std::nullopt);
}

TEST(LineSettingTest, DescribesAsWritten) {
  for (const char* value :
       {"/dev/ttyS0", "stdio", "fd:7", "telnet:4", "tcp:127.0.0.1:5000", "tcp:[::1]:23"})
    EXPECT_EQ(DescribeLineSetting(*ParseLineSetting(value)), value);
}

}  // namespace
}  // namespace marlo::platform
