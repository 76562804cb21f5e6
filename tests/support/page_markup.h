// What the standings page (marlo-sysop web) is made of: its own elements and attributes and no
// others. A name that became markup, or anything that names another file or site (src, href,
// url(), @import), shows as an element or attribute outside these sets.
#pragma once

#include <regex>
#include <set>
#include <string>

namespace marlo::test {

inline const std::set<std::string> kPageElements = {
    "body", "caption", "div",   "h1",    "h2", "head", "header", "html", "meta",  "p", "section",
    "span", "style",   "table", "tbody", "td", "th",   "thead",  "time", "title", "tr"};
inline const std::set<std::string> kPageAttributes = {
    "aria-hidden", "aria-labelledby", "charset", "class", "content",
    "datetime",    "http-equiv",      "id",      "lang",  "name",
    "role",        "scope",           "tabindex"};

// The first group of every match of `pattern` in `text`.
inline std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// The names of the elements and of the attributes in an HTML text (the page, or a browser's
// serialization of its DOM).
inline std::set<std::string> ElementsOf(const std::string& html) {
  return Matches(html, "<([a-zA-Z][a-zA-Z0-9]*)");
}
inline std::set<std::string> AttributesOf(const std::string& html) {
  return Matches(html, R"(\s([a-zA-Z-]+)=")");
}

}  // namespace marlo::test
