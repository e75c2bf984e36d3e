// The Japanese font test finds the game's texts by reading the string literals of the
// sources. The finder must see every literal the game can draw and no comment, or the test
// would pass on texts it never looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/support/string_literals.h"

namespace {

using Texts = std::vector<std::string>;

TEST(StringLiterals, FindsCppLiteralsAndSkipsComments) {
  const struct {
    std::string source;
    Texts expected;
  } cases[] = {
      {"auto a = \"\xE3\x81\x82\"; // \"\xE3\x81\x84\"\n", {"\xE3\x81\x82"}},
      {"/* \"not\" */ f(\"one\", \"two\");", {"one", "two"}},
      {"s = R\"x(raw \"quoted\" \xE8\xA1\x8C)x\";", {"raw \"quoted\" \xE8\xA1\x8C"}},
      {"c = '\"'; d = \"after\";", {"after"}},
      {"e = \"say \\\"hi\\\"\";", {"say \\\"hi\\\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(content_test::cppStringLiterals(c.source), c.expected) << c.source;
}

TEST(StringLiterals, FindsLuaLiteralsAndSkipsComments) {
  const struct {
    std::string source;
    Texts expected;
  } cases[] = {
      {"Msg(\"\xE8\xAD\xA6\xE5\x91\x8A\") -- \"comment\"\n", {"\xE8\xAD\xA6\xE5\x91\x8A"}},
      {"--[[ \"long comment\" ]] x = 'single'", {"single"}},
      {"t = [==[long ]] still]==] .. [[two]]", {"long ]] still", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(content_test::luaStringLiterals(c.source), c.expected) << c.source;
}

TEST(StringLiterals, ResolvesEscapesToTheBytesTheGameDraws) {
  const struct {
    const char* written;
    std::string bytes;
  } cases[] = {
      {"\\xE3\\x81\\x82", "\xE3\x81\x82"},
      {"\\343\\201\\202", "\xE3\x81\x82"},
      {"\\u3042!", "\xE3\x81\x82!"},
      {"\\U0001F600", "\xF0\x9F\x98\x80"},
      {"\\xB1 Track\\n", "\xB1 Track\n"},
      {"a\\\\xE3", "a\\xE3"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_test::resolveCppEscapes(c.written), c.bytes) << c.written;
}

}  // namespace
