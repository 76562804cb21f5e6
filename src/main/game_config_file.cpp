#include "main/game_config_file.h"

#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "session/configuration_file.h"

namespace marlo::mainseq {
namespace {

constexpr int kHeadLines = 4;
constexpr std::string_view kGtUserBbs = "GTUSER.BBS";

// What door start-up reads before the game's lines: lines 1 to 4, and for a GTUSER.BBS drop file
// the port and node lines after them when they are there.
void SkipStartUpLines() {
  std::string dropFile;
  for (int line = 1; line <= kHeadLines; ++line) {
    std::string text = session::ReadConfigurationLine();
    if (line == 1) dropFile = platform::UpperCase(platform::Trim(text));
  }
  if (dropFile.ends_with(kGtUserBbs)) {
    for (int extra = 0; extra < 2 && !session::ConfigurationAtEnd(); ++extra) {
      session::ReadConfigurationLine();
    }
  }
}

}  // namespace

GameConfig ReadGameConfig() {
  if (!session::Configuration().IsOpen) {
    const std::string& name = bbs::Caller().CommandTail;
    if (name.empty() || !platform::FileExists(name)) return GameConfig{};
    session::OpenConfiguration(name);
    SkipStartUpLines();
  }
  std::vector<std::string> lines;
  for (int line = kFirstGameConfigLine; line <= kLastGameConfigLine; ++line) {
    lines.push_back(session::ReadConfigurationLine());
  }
  session::CloseConfiguration();
  return ParseGameConfig(lines);
}

}  // namespace marlo::mainseq
