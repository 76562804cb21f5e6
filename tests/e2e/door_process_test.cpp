// The harness itself: a program started on the two pseudo-terminals, with its arguments,
// environment and working directory, reads and writes both sides, and sees the caller hang up.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"

namespace marlo::e2e {
namespace {

TEST(DoorProcessTest, RunsAProgramOnTheCallersLineAndTheSysopsTerminal) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "marlo-harness-test";
  std::filesystem::create_directories(dir);
  DoorOptions options;
  options.Args = {
      "-c",
      "printf 'caller:%s' \"$GREETING\" > \"$MARLO_LINE\"; printf 'local:%s\\n' \"$(pwd)\"; "
      "read -r line < \"$MARLO_LINE\"; read -r key; printf 'got:%s/%s\\n' \"$line\" \"$key\"; "
      "exit 7"};
  options.Env = {{"GREETING", "hello"}};
  options.WorkDir = dir.string();
  DoorProcess door("/bin/sh", options);
  ASSERT_TRUE(door.WaitForCallerText("caller:hello")) << door.Caller().Dump();
  ASSERT_TRUE(door.WaitForLocalText("local:" + dir.string())) << door.Local().Dump();
  door.TypeCaller("from the caller\n");
  door.TypeLocal("sysop\r");
  ASSERT_TRUE(door.WaitForLocalText("got:from the caller/sysop")) << door.Local().Dump();
  const ExitStatus status = door.WaitForExit();
  EXPECT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 7);
  EXPECT_FALSE(door.Running());
  std::filesystem::remove_all(dir);
}

TEST(DoorProcessTest, TheCallerHangsUp) {
  DoorOptions options;
  options.Args = {"-c", "cat \"$MARLO_LINE\" > /dev/null; echo line-closed; exit 3"};
  DoorProcess door("/bin/sh", options);
  ASSERT_FALSE(door.WaitForLocalText("line-closed", std::chrono::milliseconds(300)))
      << "the line stays open while the caller is there";
  door.HangUpCaller();
  ASSERT_TRUE(door.WaitForLocalText("line-closed")) << door.Local().Dump();
  EXPECT_EQ(door.WaitForExit().Code, 3);
}

TEST(DoorProcessTest, AChildThatDoesNotEndIsKilled) {
  DoorOptions options;
  options.Args = {"-c", "sleep 30"};
  pid_t pid = 0;
  {
    DoorProcess door("/bin/sh", options);
    pid = door.Pid();
    const ExitStatus status = door.WaitForExit(std::chrono::milliseconds(100));
    EXPECT_FALSE(status.Exited);
    EXPECT_EQ(status.Signal, 0);
    EXPECT_TRUE(door.Running());
  }
  EXPECT_NE(kill(pid, 0), 0) << "the child is gone with the harness";
}

}  // namespace
}  // namespace marlo::e2e
