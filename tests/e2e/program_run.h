// Other programs the whole-visit tests run beside the door: marlo-sysop, and the mailer binkd.
// Each runs in a folder of its own with extra environment; its standard output and error are
// collected. Waits sleep in poll() with a deadline; a program still running at the end is
// killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace marlo::e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProgramResult {
  bool Exited = false;  // false: killed at the deadline or by a signal
  int Status = -1;
  std::string Output;  // standard output and error together
};

// A program started in `dir`; its output is read by Finish or Stop.
class ChildProgram {
 public:
  ChildProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, const Environment& env) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      const int null = ::open("/dev/null", O_RDONLY);
      ::dup2(null, 0);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~ChildProgram() { Stop(std::chrono::milliseconds(2000)); }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Waits for the program to end by itself, at most `timeout`; then it is killed.
  ProgramResult Finish(std::chrono::milliseconds timeout) { return Collect(timeout, false); }
  // Asks the program to end (SIGTERM), waits at most `timeout`, then kills it.
  ProgramResult Stop(std::chrono::milliseconds timeout) { return Collect(timeout, true); }

  const std::string& OutputSoFar() {
    Read(0);
    return result_.Output;
  }

 private:
  // Reads what is there, waiting at most ms; false at end of file.
  bool Read(int ms) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(out_, buffer, sizeof buffer);
    if (got <= 0) {
      ::close(out_);
      out_ = -1;
      return false;
    }
    result_.Output.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  ProgramResult Collect(std::chrono::milliseconds timeout, bool terminate) {
    if (pid_ <= 0) return result_;
    if (terminate) ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (!Read(static_cast<int>(std::min<long long>(left.count(), 100)))) break;
    }
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    while (done == 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd none{-1, 0, 0};
      ::poll(&none, 0, 20);
      done = ::waitpid(pid_, &status, WNOHANG);
    }
    if (done == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    } else if (WIFEXITED(status)) {
      result_.Exited = true;
      result_.Status = WEXITSTATUS(status);
    }
    while (Read(0)) {
    }
    pid_ = -1;
    return result_;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  ProgramResult result_;
};

// Runs a program to its end (at most `timeout`).
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& dir, const Environment& env = {},
                                std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  ChildProgram child(program, args, dir, env);
  return child.Finish(timeout);
}

}  // namespace marlo::e2e
