// The manual pages in man/: man(1) reads them without a warning, and marlo-sysop(8) has an entry
// for every command of the command table.
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "sysop/command_table.h"

namespace marlo::sysop {
namespace {

const std::string kManFolder = std::string(MARLO_TEST_DATA) + "/../../man/";

std::string ReadPage(const std::string& name) {
  std::ifstream in(kManFolder + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What man(1) says on its error output while it formats the page (as lintian runs it).
std::string ManWarnings(const std::string& name) {
  const std::string command = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '" +
                              kManFolder + name + "' 2>&1 >/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "man could not be started";
  std::string said;
  char buffer[512];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    said.append(buffer, got);
  const int status = ::pclose(pipe);
  if (status != 0) said += "man ended with status " + std::to_string(status);
  return said;
}

TEST(ManPagesTest, ManReadsEachPageWithoutAWarning) {
  for (const char* page : {"marlo.6", "marlo-sysop.8"}) {
    ASSERT_FALSE(ReadPage(page).empty()) << page;
    EXPECT_EQ(ManWarnings(page), "") << page;
  }
}

// The page's source with the quotes taken out and "\-" as "-": ".BI "check " config" reads
// ".BI check  config".
std::string PlainSource(std::string text) {
  std::string plain;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '"') continue;
    if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] == '-') continue;
    plain.push_back(text[k]);
  }
  return plain;
}

TEST(ManPagesTest, TheSysopsPageHasAnEntryForEveryCommand) {
  const std::string page = PlainSource(ReadPage("marlo-sysop.8"));
  const std::size_t commands = page.find(".SH COMMANDS");
  ASSERT_NE(commands, std::string::npos);
  const std::string section = page.substr(commands, page.find(".SH", commands + 1) - commands);
  for (const CommandSpec& command : Commands()) {
    const std::string words = CommandWords(command);
    EXPECT_TRUE(section.find("\n.B " + words + " ") != std::string::npos ||
                section.find("\n.B " + words + "\n") != std::string::npos ||
                section.find("\n.BI " + words + " ") != std::string::npos)
        << words << " has no entry under COMMANDS";
  }
}

}  // namespace
}  // namespace marlo::sysop
