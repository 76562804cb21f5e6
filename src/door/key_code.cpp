#include "door/key_code.h"

namespace marlo::door {

int KeyCode(std::string_view keyText) {
  int low = keyText.empty() ? 0 : static_cast<unsigned char>(keyText[0]);
  int high = keyText.size() < 2 ? 0 : static_cast<unsigned char>(keyText[1]);
  return low | (high << 8);
}

}  // namespace marlo::door
