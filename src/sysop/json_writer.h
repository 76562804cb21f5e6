// A small JSON writer for the listings of marlo-sysop: objects, arrays, strings, numbers and
// booleans, written as they are added. Texts from the door's files are code page 437; they are
// written as UTF-8 with control characters escaped, so any stored byte gives valid JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::sysop {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The key of the next value inside an object.
  JsonWriter& Key(std::string_view key);
  // A code-page-437 text.
  JsonWriter& String(std::string_view cp437);
  JsonWriter& Number(double value);
  JsonWriter& Integer(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  // The document, with a line end.
  std::string Text() const { return out_ + "\n"; }

 private:
  void BeforeValue();

  std::string out_;
  // Per open container: whether it already holds a value.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

// A code-page-437 text quoted for JSON (UTF-8, with \" \\ and \u00XX escapes).
std::string JsonQuoted(std::string_view cp437);

}  // namespace marlo::sysop
