// ANSI screen files come from sysops and other systems: the interpreter must survive any bytes
// with the cursor and window inside the screen, and the drawn terminal must show the model.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/screen_model.h"
#include "platform/terminal_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo::platform;
  if (size < 1) return 0;
  ScreenModel model;
  if (data[0] & 1) ModelSetWindow(model, 1, 25);
  AnsiParser parser;
  DrawnScreen drawn;
  std::string out;
  // In two halves, drawing after each, so that the second drawing sends only changes.
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::string_view half :
       {bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2)}) {
    ModelWrite(model, parser, half);
    if (model.Row < 1 || model.Row > kScreenRows || model.Col < 1 || model.Col > kScreenCols)
      std::abort();
    if (model.Top < 1 || model.Bottom > kScreenRows || model.Top > model.Bottom) std::abort();
    if (parser.ParamCount > kAnsiMaxParams) std::abort();
    out.clear();
    RenderScreen(drawn, model, out);
    model.Bells = 0;
    model.Scrolled = {};
  }
  if (drawn.Cells != model.Cells) std::abort();
  return 0;
}
