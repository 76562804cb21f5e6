// Colour codes come in texts the door did not write itself (player names, notes): rendering
// must survive any bytes, and codes can only ever remove characters from the plain form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "door/colour_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int fg = data[0] & 0x1F;
  const bool blink = (data[0] & 0x20) != 0;
  const int colourMode = (data[0] & 0x40) != 0 ? marlo::door::kColourOn : 0;
  const int bg = data[1] & 0x0F;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  const marlo::door::RenderedText out =
      marlo::door::RenderText(text, fg, bg, blink, true, colourMode);
  if (out.Plain.size() > text.size()) std::abort();
  if (out.Coloured.size() < 10 || out.Coloured[0] != '\x1B') std::abort();
  const marlo::door::RenderedText uncoded =
      marlo::door::RenderText(text, fg, bg, blink, false, colourMode);
  if (uncoded.Plain != text) std::abort();
  return 0;
}
