#include "game/table_text.h"

#include <cmath>
#include <cstdio>

namespace marlo::game {

std::string RightAlign(double number, int width) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(number));
  std::string text = digits;
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::vector<std::string> MenuLines(bool messageCentreOn, int waitingCount) {
  std::vector<std::string> lines = {
      "({D{)raw a Card  ({+{)",  "({T{)ake Discard ({-{)", "({Q{)uit Game    ({/{)",
      "({R{)efresh  ({S{)cores", "({H{)elp     ({C{)olor",
  };
  if (messageCentreOn) {
    lines.push_back(waitingCount > 0 ? "(%{M{)essage(s) Waiting" : "({M{)essage Center");
  }
  return lines;
}

std::string PointsLine(double gamePoints) {
  return "    " + RightAlign(gamePoints, 4) + " Points!   ";
}

std::string TableTitle(std::string_view doorVersion) {
  std::string_view last =
      doorVersion.size() > 3 ? doorVersion.substr(doorVersion.size() - 3) : doorVersion;
  return " MARLO POKER v" + std::string(last) + " ";
}

}  // namespace marlo::game
