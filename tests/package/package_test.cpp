// The Debian package as a sysop gets it: made from a build without the test libraries
// (clean_build.sh runs before these tests), unpacked into a scratch root with dpkg-deb, and its
// programs run from there.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

// A shell command's result, run in the tests' folder.
ProgramResult Shell(const std::string& command) {
  return RunProgram("/bin/sh", {"-c", command}, fs::current_path().string());
}

// The package clean_build.sh made, unpacked for each test program into a root of its own: ctest
// runs the tests side by side, and one must never empty the root another is running from.
class PackageTest : public VisitTest {
 protected:
  static void SetUpTestSuite() {
    for (const fs::directory_entry& entry : fs::directory_iterator(MARLO_PACKAGE_BUILD)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("marlo_") && name.ends_with(".deb")) package_ = entry.path().string();
    }
    ASSERT_FALSE(package_.empty()) << "no marlo_*.deb in " << MARLO_PACKAGE_BUILD;
    root_ = fs::absolute(fs::path(MARLO_PACKAGE_BUILD) / ("unpacked-" + std::to_string(getpid())))
                .string();
    fs::remove_all(root_);
    const ProgramResult unpacked = Shell("dpkg-deb -x '" + package_ + "' '" + root_ + "'");
    ASSERT_EQ(unpacked.Status, 0) << unpacked.Output;
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static std::string InRoot(const std::string& path) { return root_ + path; }

  static inline std::string package_;
  static inline std::string root_;
};

// Where each file lies, and whether it is a program.
struct InstalledFile {
  const char* Path;
  bool Executable;
};

TEST_F(PackageTest, HoldsTheProgramsAndTheirFilesWhereLinuxKeepsThem) {
  const InstalledFile files[] = {
      {"/usr/games/marlo", true},
      {"/usr/bin/marlo-sysop", true},
      {"/usr/share/marlo/MARLO.INS", false},
      {"/usr/share/marlo/MARLO.CFG", false},
      {"/usr/share/marlo/marlo-plain-host.sh", true},
      {"/usr/share/doc/marlo/README.md", false},
      {"/usr/share/doc/marlo/copyright", false},
      {"/usr/share/doc/marlo/changelog.gz", false},
      {"/usr/share/man/man6/marlo.6.gz", false},
      {"/usr/share/man/man8/marlo-sysop.8.gz", false},
  };
  for (const InstalledFile& file : files) {
    SCOPED_TRACE(file.Path);
    struct stat info {};
    ASSERT_EQ(stat(InRoot(file.Path).c_str(), &info), 0) << "not in the package";
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 07777, file.Executable ? 0755u : 0644u);
  }
  // The manual pages and the changelog are whole gzip files of what they should hold.
  const std::pair<const char*, const char*> compressed[] = {
      {"/usr/share/man/man6/marlo.6.gz", ".TH MARLO 6"},
      {"/usr/share/man/man8/marlo-sysop.8.gz", ".TH MARLO\\-SYSOP 8"},
      {"/usr/share/doc/marlo/changelog.gz", "marlo (" MARLO_PACKAGE_VERSION ") "},
  };
  for (const auto& [file, start] : compressed) {
    const ProgramResult text = Shell("gzip -dc '" + InRoot(file) + "'");
    EXPECT_EQ(text.Status, 0) << file << text.Output;
    EXPECT_NE(text.Output.find(start), std::string::npos) << file << ":\n" << text.Output;
  }
}

TEST_F(PackageTest, ProgramsAreStripped) {
  for (const char* program : {"/usr/games/marlo", "/usr/bin/marlo-sysop"}) {
    const ProgramResult sections = Shell("readelf -S --wide '" + InRoot(program) + "'");
    ASSERT_EQ(sections.Status, 0) << sections.Output;
    EXPECT_NE(sections.Output.find(".text"), std::string::npos) << program;
    EXPECT_EQ(sections.Output.find(".debug_info"), std::string::npos) << program;
    EXPECT_EQ(sections.Output.find(".symtab"), std::string::npos) << program;
  }
}

// Every shared library the programs load comes from a package the package depends on.
TEST_F(PackageTest, DependsOnThePackagesOfTheLibrariesItsProgramsLoad) {
  const ProgramResult depends = Shell("dpkg-deb -f '" + package_ + "' Depends");
  ASSERT_EQ(depends.Status, 0) << depends.Output;
  std::set<std::string> named;
  std::istringstream items(depends.Output);
  for (std::string item; std::getline(items, item, ',');) {
    std::istringstream words(item);
    std::string name;
    words >> name;
    named.insert(name);
  }
  for (const char* program : {"/usr/games/marlo", "/usr/bin/marlo-sysop"}) {
    // The package of each library the loader finds: "libstdc++6:amd64: /lib/.../libstdc++.so.6";
    // dpkg may know a library by its path from before /usr was merged (/lib/...).
    const ProgramResult owners =
        Shell("ldd '" + InRoot(program) +
              "' | awk '$3 ~ /^\\// {print $3}' | xargs -r realpath -e |"
              " xargs -r -n1 sh -c 'dpkg -S \"$0\" 2>/dev/null || dpkg -S \"${0#/usr}\"' |"
              " cut -d: -f1 | sort -u");
    ASSERT_EQ(owners.Status, 0) << program << owners.Output;
    std::istringstream lines(owners.Output);
    int libraries = 0;
    for (std::string owner; std::getline(lines, owner);) {
      ++libraries;
      EXPECT_TRUE(named.contains(owner))
          << program << " loads a library of " << owner
          << ", which the package does not depend on: " << depends.Output;
    }
    EXPECT_GE(libraries, 2) << program << ": the C and C++ libraries at least";
  }
}

// A caller's visit to the unpacked door, started as a BBS of today starts it: DOOR32.SYS with
// the caller on the door's standard input and output.
TEST_F(PackageTest, DoorPlaysAVisitFromDoor32Sys) {
  program_ = InRoot("/usr/games/marlo");
  dropFileName_ = "DOOR32.SYS";
  dropFile_ = "0\n-1\n38400\nA BBS\n7\nJohn Doe\nJD\n10\n60\n1\n1\n";
  SetConfigLine(1, "DOOR32.SYS");
  launch_.Link = CallerLink::StdioTerminal;
  Start(7);
  ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 34, .Text = {"Deck"}})) << Screen().Dump();
  Key("q");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  ExpectBackAtTheBbs();
  EXPECT_NE(dir_.Read("MARLO.USR").find("JOHN DOE"), std::string::npos);
}

TEST_F(PackageTest, BothProgramsSayTheirVersion) {
  for (const char* program : {"/usr/games/marlo", "/usr/bin/marlo-sysop"}) {
    const ProgramResult version = RunProgram(InRoot(program), {"--version"}, root_);
    EXPECT_TRUE(version.Exited) << program;
    EXPECT_EQ(version.Status, 0) << program << ": " << version.Output;
    EXPECT_NE(version.Output.find(MARLO_PACKAGE_VERSION), std::string::npos)
        << program << ": " << version.Output;
  }
}

// The plain host's script starts the door where the package puts it.
TEST_F(PackageTest, PlainHostScriptNamesTheInstalledDoor) {
  const ProgramResult line = Shell("grep -F 'MARLO_DOOR:-/usr/games/marlo}' '" +
                                   InRoot("/usr/share/marlo/marlo-plain-host.sh") + "'");
  EXPECT_EQ(line.Status, 0) << line.Output;
}

}  // namespace
}  // namespace marlo::e2e
