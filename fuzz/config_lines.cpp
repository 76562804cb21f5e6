// Configuration lines 5 to 37 from arbitrary bytes: parsing, the derived settings and the
// blackout periods must take any text without reading out of bounds or overflowing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main/config_blackout.h"
#include "main/config_reader.h"
#include "main/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo::mainseq;
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  lines.resize(kGameConfigLineCount);
  const GameConfig config = ParseGameConfig(lines);

  marlo::bbs::CallerState caller;
  caller.UserName = lines[0];
  caller.UserAlias = lines[1];
  caller.SecurityLevel = config.LevelRules[0].Level;
  caller.MinutesLeft = config.GameTimeLimit;
  caller.DropFileType = 3;
  const RunSettings run = DeriveRunSettings(config, caller);
  if (run.PlayerName.size() != kPlayerNameWidth) __builtin_trap();
  if (run.KeyboardTimeout < 120 || run.KeyboardTimeout > 299) __builtin_trap();

  if (BlackoutEntriesValid(config.Blackouts)) {
    for (int hhmm : {0, 1200, 2359}) (void)InBlackout(config.Blackouts, hhmm);
  }
  (void)BlackoutScreenLines(config.Blackouts);
  return 0;
}
