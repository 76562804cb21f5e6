#include "door/big_text.h"

#include <cstdint>

#include "door/font8x8.h"
#include "platform/console.h"

namespace marlo::door {

void BigText(std::string_view text, std::string_view fillChar, int row, int col, int attribute) {
  const platform::Cell fill{
      static_cast<std::uint8_t>(fillChar.empty() ? 219 : static_cast<unsigned char>(fillChar[0])),
      static_cast<std::uint8_t>(attribute)};
  for (int pixelRow = 0; pixelRow < 8; ++pixelRow) {
    const int y = row + pixelRow;
    if (y < 1 || y > platform::kScreenRows) continue;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint8_t bits = FontGlyph(static_cast<unsigned char>(text[i]))[pixelRow];
      for (int bit = 0; bit < 8; ++bit) {
        const long x = col + static_cast<long>(i) * 8 + bit;
        if ((bits & (0x80 >> bit)) == 0 || x < 1 || x > platform::kScreenCols) continue;
        platform::ConsolePutCell(y, static_cast<int>(x), fill);
      }
    }
  }
}

}  // namespace marlo::door
