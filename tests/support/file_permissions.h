// Tests of a folder the door may not write in. Permission bits do not stop root, and the tests
// may run as root (in a container, say): there the process gives up the capabilities that
// override them, for itself and for any program it starts, so it meets the bits as any other
// owner would. A process that is not root meets them anyway.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace marlo::test {

// Call in a child process only: it cannot be undone.
inline bool ObeyFilePermissions() {
  if (geteuid() != 0) return true;
  constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  for (int cap : kOverrides) {
    if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;  // lost again at exec otherwise
  }
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : kOverrides) {
    const auto bit = static_cast<__u32>(1u << (cap % 32));
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace marlo::test
