// The shared-file targets work on real files: the door keeps its files in the working directory,
// so each target moves once into a scratch folder of its own and writes the file under test there.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace marlo::fuzz {

// The folder, removed with its files when the run ends.
inline void EnterScratchFolder() {
  static char name[] = "/tmp/marlo-fuzz.XXXXXX";
  static bool entered = false;
  if (entered) return;
  if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
  entered = true;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
  });
}

inline void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace marlo::fuzz
