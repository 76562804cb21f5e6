#include "sysop/json_writer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace marlo::sysop {
namespace {

TEST(JsonWriterTest, NestedValuesAreSeparatedAndKeyed) {
  JsonWriter json;
  json.BeginObject()
      .Key("a")
      .Integer(-3)
      .Key("b")
      .BeginArray()
      .Bool(true)
      .Null()
      .Number(2.5)
      .BeginObject()
      .EndObject()
      .EndArray()
      .Key("c")
      .String("x")
      .EndObject();
  EXPECT_EQ(json.Text(), "{\"a\":-3,\"b\":[true,null,2.5,{}],\"c\":\"x\"}\n");
}

TEST(JsonWriterTest, StoredBytesBecomeValidUtf8AndEscapes) {
  // Quote, backslash, escape, DEL, a CP437 box corner and a card suit.
  EXPECT_EQ(JsonQuoted("a\"b\\c\x1B[2J\x7F\xC9\x03"),
            "\"a\\\"b\\\\c\\u001b[2J\\u007f\xE2\x95\x94\\u0003\"");
  EXPECT_EQ(JsonQuoted(std::string("n\0l", 3)), "\"n\\u0000l\"");
}

TEST(JsonWriterTest, DamagedNumbersAreNull) {
  JsonWriter json;
  json.BeginArray()
      .Number(std::numeric_limits<double>::quiet_NaN())
      .Number(std::numeric_limits<double>::infinity())
      .Number(1234)
      .EndArray();
  EXPECT_EQ(json.Text(), "[null,null,1234]\n");
}

}  // namespace
}  // namespace marlo::sysop
