// Configuration lines 5 to 37 for tests: a plain working set, with chosen lines replaced.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "main/config_reader.h"

namespace marlo::test {

inline std::vector<std::string> ConfigLines(
    std::initializer_list<std::pair<int, std::string>> changes = {}) {
  std::vector<std::string> lines = {"0",
                                    "5",
                                    "3",
                                    "MARLOBUL.TXT",
                                    "MARLOBUL.ANS",
                                    "NONE",
                                    "NONE",
                                    "2",
                                    "4",
                                    "30",
                                    "Y",
                                    "Y",
                                    "010=05/30",
                                    "020=10/45",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "000=00/00",
                                    "XXXX/YYYY",
                                    "XXXX/YYYY",
                                    "XXXX/YYYY",
                                    "XXXX/YYYY",
                                    "XXXX/YYYY",
                                    "0",
                                    "N",
                                    "10",
                                    "0",
                                    "N",
                                    "Y"};
  for (const auto& [line, text] : changes) lines.at(line - mainseq::kFirstGameConfigLine) = text;
  return lines;
}

inline mainseq::GameConfig ConfigWith(std::initializer_list<std::pair<int, std::string>> changes) {
  return mainseq::ParseGameConfig(ConfigLines(changes));
}

}  // namespace marlo::test
