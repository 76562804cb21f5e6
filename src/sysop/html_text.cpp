#include "sysop/html_text.h"

#include "sysop/text_table.h"

namespace marlo::sysop {

std::string HtmlText(std::string_view cp437) {
  // The UTF-8 form first: its multi-byte sequences hold no ASCII byte, so escaping the ASCII
  // ones afterwards cannot cut a character.
  const std::string utf8 = TerminalText(cp437);
  std::string html;
  html.reserve(utf8.size());
  for (const char ch : utf8) {
    switch (ch) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html.push_back(ch);
    }
  }
  return html;
}

}  // namespace marlo::sysop
