// scripts/pictures (make pictures) run on this build's programs into a folder of its own: it makes
// the README's four pictures, and the door's three are, byte for byte, the ones the README shows.
// A change to what the door shows on those screens fails here until `make pictures` is run.
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/png_size.h"
#include "support/temp_dir.h"

namespace marlo::pictures {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PicturesScriptTest, MakesTheReadmesPicturesFromThePrograms) {
  const fs::path source = fs::path(MARLO_TEST_DATA).parent_path().parent_path();
  const test::TempDir dir;
  const fs::path out = fs::absolute(dir.Path()) / "pictures";
  const std::string command = "MARLO_PICTURES_BUILD='" MARLO_BUILD_DIR "' '" +
                              (source / "scripts" / "pictures").string() + "' '" + out.string() +
                              "' >'" + (fs::absolute(dir.Path()) / "said").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << command << "\n"
      << ReadFile(fs::absolute(dir.Path()) / "said");

  // 80 x 25 cells of 9 x 16 pixels; the page at the window's size the README shows.
  const std::pair<std::uint32_t, std::uint32_t> kScreen{720, 400};
  const struct {
    const char* Name;
    std::pair<std::uint32_t, std::uint32_t> Size;
    bool SameBytes;  // the browser's drawing of text changes with its version
  } kPictures[] = {{"title.png", kScreen, true},
                   {"table.png", kScreen, true},
                   {"standings.png", kScreen, true},
                   {"web.png", {800, 1300}, false}};
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.Name);
    const std::string made = ReadFile(out / picture.Name);
    const std::string shown = ReadFile(source / "docs" / "pictures" / picture.Name);
    EXPECT_EQ(test::PngSize(made), picture.Size);
    EXPECT_EQ(test::PngSize(shown), picture.Size);
    if (picture.SameBytes) {
      EXPECT_TRUE(made == shown) << "docs/pictures/" << picture.Name
                                 << " is not what the door shows now: run make pictures";
    }
  }
}

}  // namespace
}  // namespace marlo::pictures
