#include "door/colour_codes.h"

namespace marlo::door {
namespace {

constexpr std::string_view kReset = "\x1B[0m";

// Foreground pieces after ESC, by PC colour: ANSI has eight hues in another order, and the
// bright half is the same hue with intensity 1.
constexpr std::string_view kForeground[16] = {
    "[0;30;", "[0;34;", "[0;32;", "[0;36;", "[0;31;", "[0;35;", "[0;33;", "[0;37;",
    "[1;30;", "[1;34;", "[1;32;", "[1;36;", "[1;31;", "[1;35;", "[1;33;", "[1;37;"};
constexpr std::string_view kBackground[8] = {"40m", "44m", "42m", "46m",
                                             "41m", "45m", "43m", "47m"};

// Index of a code character in "@^|{}~`", or -1.
int CodeIndex(char c) {
  constexpr std::string_view kCodes = "@^|{}~`";
  std::size_t at = kCodes.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

constexpr int kCodeColour[7] = {11, 12, 13, 14, 15, 9, 10};

bool IsPrefix(char c) { return c == '*' || c == '%'; }

bool IsDoublePrefix(char a, char b) { return (a == '%' && b == '*') || (a == '*' && b == '%'); }

// Removes the first two occurrences of c from text (fewer when there are fewer).
void EraseFirstTwo(std::string& text, char c) {
  for (int n = 0; n < 2; ++n) {
    std::size_t at = text.find(c);
    if (at == std::string::npos) return;
    text.erase(at, 1);
  }
}

// The span pass over the coloured form. Each span is cut out and rebuilt in place, and the
// search resumes just after where its opening character stood, so code characters inside the
// span's text are found next; the text after any span is put back in the call's colours.
void RenderSpans(RenderedText& out, int fg, int bg, bool blink, int colourMode) {
  std::string& coloured = out.Coloured;
  std::size_t p = 0;
  while (p < coloured.size()) {
    const char code = coloured[p];
    const int index = CodeIndex(code);
    std::size_t q = index < 0 ? std::string::npos : coloured.find(code, p + 1);
    if (q == std::string::npos) {
      ++p;
      continue;
    }
    EraseFirstTwo(out.Plain, code);

    int colour = kCodeColour[index];
    bool spanBlinks = false;
    std::size_t prefix = 0;
    if (p >= 2 && IsDoublePrefix(coloured[p - 2], coloured[p - 1])) {
      prefix = 2;
      colour -= 8;
      spanBlinks = true;
    } else if (p >= 1 && coloured[p - 1] == '*') {
      prefix = 1;
      colour -= 8;
    } else if (p >= 1 && coloured[p - 1] == '%') {
      prefix = 1;
      spanBlinks = true;
    }

    std::string span = ColourSequence(colour, bg, colourMode);
    span.append(coloured, p + 1, q - p - 1);
    if (spanBlinks) ApplyBlink(span, colour, bg, colourMode);
    std::string after = ColourSequence(fg, bg, colourMode);
    after.append(coloured, q + 1);
    if (blink) ApplyBlink(after, fg, bg, colourMode);

    coloured.resize(p - prefix);
    coloured.append(kReset).append(span).append(kReset).append(after);
    ++p;
  }
}

}  // namespace

std::string ColourSequence(int fg, int bg, int colourMode) {
  std::string sequence = "\x1B";
  if (colourMode != kColourOn) {
    sequence.append(kForeground[15]).append(kBackground[0]);
    return sequence;
  }
  sequence.append(fg >= 0 && fg < 16 ? kForeground[fg] : kForeground[15]);
  sequence.append(bg >= 0 && bg < 8 ? kBackground[bg] : kBackground[0]);
  return sequence;
}

void ApplyBlink(std::string& sequenceLed, int colour, int bg, int colourMode) {
  if (colour >= 8) {
    sequenceLed.insert(0, ColourSequence(colour, bg, colourMode));
    sequenceLed[12] = '5';
  } else {
    sequenceLed[2] = '5';
  }
}

bool IsColourCode(char c) { return CodeIndex(c) >= 0; }

std::string StripCodePrefixes(std::string_view text) {
  std::string plain(text);
  if (plain.find_first_of("*%") == std::string::npos) return plain;
  // The scan covers the positions the text had at the start; characters that slide into a
  // position after a removal are only looked at for the shorter group there.
  const std::size_t positions = plain.size();
  for (std::size_t i = 0; i < positions; ++i) {
    if (i + 2 < plain.size() && IsDoublePrefix(plain[i], plain[i + 1]) &&
        IsColourCode(plain[i + 2])) {
      plain.erase(i, 3);
    }
    if (i + 1 < plain.size() && IsPrefix(plain[i]) && IsColourCode(plain[i + 1])) {
      plain.erase(i, 2);
    }
  }
  return plain;
}

RenderedText RenderText(std::string_view text, int fg, int bg, bool blink, bool codes,
                        int colourMode) {
  RenderedText out;
  out.Coloured = ColourSequence(fg, bg, colourMode);
  out.Coloured.append(text);
  out.Plain = text;
  if (blink) ApplyBlink(out.Coloured, fg, bg, colourMode);
  if (codes) {
    out.Plain = StripCodePrefixes(out.Plain);
    RenderSpans(out, fg, bg, blink, colourMode);
  }
  return out;
}

}  // namespace marlo::door
