#include "platform/error.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(ErrorTest, SystemErrorsMapByKind) {
  struct Case {
    int Errno;
    int Number;
  } cases[] = {{ENOENT, 53}, {EACCES, 70},  {EPERM, 70}, {EAGAIN, 70}, {ENOSPC, 61},
               {EIO, 57},    {ENOTDIR, 76}, {ENOMEM, 7}, {EROFS, 75}};
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberForErrno(c.Errno), c.Number) << c.Errno;
}

TEST(ErrorTest, RaiseCarriesNumberLocationAndText) {
  try {
    RaiseError(kFileNotFound, "MARLO.USR", 30);
    FAIL() << "RaiseError returned";
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Number(), 53);
    EXPECT_EQ(e.Location(), 30);
    EXPECT_STREQ(ErrorText(e.Number()), "File not found");
  }
  EXPECT_STREQ(ErrorText(99), "Undefined error");
}

TEST(ErrorTest, DefaultLocationIsTheSourceLine) {
  int line = 0;
  try {
    line = __LINE__ + 1;
    RaiseError(kOverflow);
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Location(), line);
  }
}

}  // namespace
}  // namespace marlo::platform
