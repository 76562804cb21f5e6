// A fresh scratch directory as the working directory, where the door keeps its shared files.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace marlo::messages {

class ScratchWorkDir {
 public:
  ScratchWorkDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.Path());
  }
  ~ScratchWorkDir() { std::filesystem::current_path(previous_); }
  ScratchWorkDir(const ScratchWorkDir&) = delete;
  ScratchWorkDir& operator=(const ScratchWorkDir&) = delete;

 private:
  test::TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace marlo::messages
