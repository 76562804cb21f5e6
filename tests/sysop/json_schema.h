// The listings' JSON held against the schema the README writes down: a small JSON reader, the
// README's schema table read into objects and their fields, and a check of a document against
// it that names every difference (a field missing or extra, a value of another type).
//
// The README's table has one row per field: | object | `field` | type | meaning |. A type is
// integer, number, string, boolean, date ("YYYY-MM-DD"), month ("YYYY-MM"), the name of another
// object, or "array of" one of those; "or null" after it allows null.
#pragma once

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlo::sysop::json {

struct Member;

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  bool Bool = false;
  std::string Text;  // a string's value, or a number as written
  std::vector<Value> Items;
  std::vector<Member> Members;
};

struct Member {
  std::string Name;
  Value Item;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Value Document() {
    Value value = Read();
    Blanks();
    if (at_ != text_.size()) Fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("JSON at " + std::to_string(at_) + ": " + what);
  }
  void Blanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Take(c)) Fail(std::string("expected ") + c);
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) Fail("cut escape");
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'u':
          // Kept as written: the checks look at types, not at texts.
          for (int k = 0; k < 4; ++k) {
            if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
              Fail("bad \\u escape");
            }
            ++at_;
          }
          out += "\\u";
          break;
        default:
          Fail("unknown escape");
      }
    }
    if (at_ >= text_.size()) Fail("string not closed");
    ++at_;
    return out;
  }

  Value Read() {
    Blanks();
    if (at_ >= text_.size()) Fail("no value");
    Value value;
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      value.Type = Value::Kind::Object;
      if (Take('}')) return value;
      do {
        Blanks();
        std::string key = String();
        Expect(':');
        value.Members.push_back(Member{std::move(key), Read()});
      } while (Take(','));
      Expect('}');
    } else if (c == '[') {
      ++at_;
      value.Type = Value::Kind::Array;
      if (Take(']')) return value;
      do {
        value.Items.push_back(Read());
      } while (Take(','));
      Expect(']');
    } else if (c == '"') {
      value.Type = Value::Kind::String;
      value.Text = String();
    } else if (Word("true")) {
      value.Type = Value::Kind::Bool;
      value.Bool = true;
    } else if (Word("false")) {
      value.Type = Value::Kind::Bool;
    } else if (Word("null")) {
      value.Type = Value::Kind::Null;
    } else {
      const std::size_t start = at_;
      if (text_[at_] == '-') ++at_;
      while (at_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
              text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-')) {
        ++at_;
      }
      if (at_ == start) Fail("not a value");
      value.Type = Value::Kind::Number;
      value.Text = std::string(text_.substr(start, at_ - start));
    }
    return value;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

inline Value Parse(std::string_view text) { return Reader(text).Document(); }

// object name -> field name -> type as the README writes it.
using Schema = std::map<std::string, std::map<std::string, std::string>>;

inline std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The rows "| object | `field` | type | meaning |" of the README's JSON schema table.
inline Schema ReadmeSchema(const std::string& readmePath) {
  std::ifstream in(readmePath);
  Schema schema;
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("| object | field | type |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable || line.rfind("|---", 0) == 0) continue;
    if (line.empty() || line.front() != '|') {
      inTable = false;
      continue;
    }
    std::vector<std::string> cells;
    for (std::size_t at = 1; at < line.size();) {
      const std::size_t end = line.find('|', at);
      if (end == std::string::npos) break;
      cells.push_back(Trimmed(std::string_view(line).substr(at, end - at)));
      at = end + 1;
    }
    if (cells.size() < 3 || cells[1].size() < 3 || cells[1].front() != '`') continue;
    schema[cells[0]][cells[1].substr(1, cells[1].size() - 2)] = cells[2];
  }
  return schema;
}

inline bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Every way `value` differs from `type`, each on a line naming where it is.
inline std::string Check(const Schema& schema, const Value& value, std::string type,
                         const std::string& where) {
  const std::string orNull = " or null";
  if (type.size() > orNull.size() && type.ends_with(orNull)) {
    if (value.Type == Value::Kind::Null) return "";
    type.resize(type.size() - orNull.size());
  }
  const std::string arrayOf = "array of ";
  auto wrong = [&](const char* what) {
    return where + ": " + what + " where the schema says " + type + "\n";
  };
  if (type.rfind(arrayOf, 0) == 0) {
    if (value.Type != Value::Kind::Array) return wrong("not an array");
    std::string found;
    for (std::size_t k = 0; k < value.Items.size(); ++k) {
      found += Check(schema, value.Items[k], type.substr(arrayOf.size()),
                     where + "[" + std::to_string(k) + "]");
    }
    return found;
  }
  if (type == "integer") {
    return value.Type == Value::Kind::Number &&
                   IsDigits(value.Text.front() == '-' ? value.Text.substr(1) : value.Text)
               ? ""
               : wrong("not an integer");
  }
  if (type == "number") return value.Type == Value::Kind::Number ? "" : wrong("not a number");
  if (type == "string") return value.Type == Value::Kind::String ? "" : wrong("not a string");
  if (type == "boolean") return value.Type == Value::Kind::Bool ? "" : wrong("not a boolean");
  if (type == "date" || type == "month") {
    // YYYY-MM-DD or YYYY-MM, as ISO 8601 writes them.
    const std::string& t = value.Text;
    const bool date = type == "date";
    const bool form = value.Type == Value::Kind::String && t.size() == (date ? 10u : 7u) &&
                      IsDigits(t.substr(0, 4)) && t[4] == '-' && IsDigits(t.substr(5, 2)) &&
                      (!date || (t[7] == '-' && IsDigits(t.substr(8, 2))));
    return form ? "" : wrong(date ? "not a YYYY-MM-DD date" : "not a YYYY-MM month");
  }
  const auto object = schema.find(type);
  if (object == schema.end()) return where + ": the schema has no type " + type + "\n";
  if (value.Type != Value::Kind::Object) return wrong("not an object");
  std::string found;
  std::set<std::string> seen;
  for (const auto& [name, member] : value.Members) {
    seen.insert(name);
    const auto field = object->second.find(name);
    if (field == object->second.end()) {
      found += where + "." + name + ": a field the schema of " + type + " does not have\n";
    } else {
      found += Check(schema, member, field->second, where + "." + name);
    }
  }
  for (const auto& [name, fieldType] : object->second) {
    if (!seen.contains(name)) found += where + "." + name + ": missing (" + type + ")\n";
  }
  return found;
}

}  // namespace marlo::sysop::json
