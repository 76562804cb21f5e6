// Several nodes of a BBS at work on the same files at the same moment: each node is a forked
// process, and all of them start together.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace marlo::test {

// Runs node(0) ... node(count - 1) each in a process of its own, released together, and expects
// each to end with status 0. A node returns its status; an exception out of it is status 4.
inline void RunNodesAtOnce(int count, const std::function<int(int node)>& node) {
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> nodes;
  for (int n = 0; n < count; ++n) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      char go;
      (void)!::read(start[0], &go, 1);  // all nodes start together when the pipe closes
      int status = 4;
      try {
        status = node(n);
      } catch (...) {
      }
      ::_exit(status);
    }
    nodes.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t pid : nodes) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "node exit status " << status;
  }
}

}  // namespace marlo::test
