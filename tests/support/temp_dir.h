// A scratch directory for file tests, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace marlo::test {

class TempDir {
 public:
  // Under the working directory, so that paths relative to it can be tested too.
  TempDir() {
    char name[] = "scratch.XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = name;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory relative to the working directory.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    const std::string full = *this / name;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
  }
  // The file's bytes; a file that is not there is an error of the test (ReadIfThere when its
  // absence is one of the outcomes).
  std::string Read(const std::string& name) const {
    std::optional<std::string> bytes = ReadIfThere(name);
    if (!bytes) throw std::runtime_error("no file " + (*this / name));
    return std::move(*bytes);
  }
  std::optional<std::string> ReadIfThere(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

}  // namespace marlo::test
