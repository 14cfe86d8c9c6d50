// Reading the first values of a JSON text: the prefix kept parses to what the text holds up to there.

#include "common/json/json_value_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/json_bytes.h"

namespace orvane {
namespace {

Json::Value Parsed(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(ParseJsonBytes(text.data(), text.size(), v)) << text;
  return v;
}

TEST(JsonValueLimit, KeepsWholeValuesUpToTheLimit) {
  struct Case {
    const char* text;
    size_t maxValues;
    const char* kept;  // null: the whole text
  };
  const Case cases[] = {
      {"[1,2,3]", 2, "[1]"},
      {"[1,2,3]", 4, nullptr},
      {R"({"a":1,"b":[2,3],"c":4})", 3, R"({"a":1,"b":[]})"},
      {R"({"a":1,"b":[2,3],"c":4})", 5, R"({"a":1,"b":[2,3]})"},
      // Member names are not values; only what stands after them is.
      {R"({"a":{"b":{"c":1}}})", 4, nullptr},
      {R"({"a":{"b":{"c":1}}})", 3, R"({"a":{"b":{}}})"},
      // Brackets inside strings and comments are text.
      {R"(["a]\"}", /* ] */ 5, // }
          6])", 2, R"(["a]\"}"])"},
      {"  [ [ [ 1 ] , 2 ] , 3 ]  ", 3, "[[[]]]"},
      {"7", 1, nullptr},
      {"[true,false,null,-1.5e3]", 4, "[true,false,null]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    Json::Value value;
    bool cut = true;
    ASSERT_TRUE(ParseFirstJsonValues(text.data(), text.size(), c.maxValues, value, cut));
    EXPECT_EQ(cut, c.kept != nullptr);
    EXPECT_EQ(value, Parsed(c.kept != nullptr ? c.kept : c.text));
  }
}

TEST(JsonValueLimit, TextThatIsNotJsonStaysRefused) {
  for (const std::string text : {"[1,2,x", "[1,2,3", "]", "{\"a\" 1, 2, 3}"}) {
    Json::Value value;
    bool cut = false;
    EXPECT_FALSE(ParseFirstJsonValues(text.data(), text.size(), 100, value, cut)) << text;
  }
  // Past the limit only what is read counts: the broken tail is never parsed.
  const std::string broken = "[1,2,3,4,5,6,7,8,9,10,x";
  Json::Value value;
  bool cut = false;
  EXPECT_TRUE(ParseFirstJsonValues(broken.data(), broken.size(), 3, value, cut));
  EXPECT_TRUE(cut);
  EXPECT_EQ(value, Parsed("[1,2]"));
}

TEST(JsonValueLimit, MegabytesOfTinyValuesParseOnlyTheFirst) {
  std::string zeros = "{\"t\":\"kept\",\"pad\":[0";
  for (int i = 0; i < 2'000'000; ++i) zeros += ",0";
  zeros += "]}";
  Json::Value value;
  bool cut = false;
  ASSERT_TRUE(ParseFirstJsonValues(zeros.data(), zeros.size(), 1000, value, cut));
  EXPECT_TRUE(cut);
  EXPECT_EQ(value["t"].asString(), "kept");
  EXPECT_EQ(value["pad"].size(), 997u);  // the root, "t" and the array are the other three values
}

}  // namespace
}  // namespace orvane
