#include "codec/keys.h"

#include <gtest/gtest.h>

namespace trp520 {
namespace {

// A typed character is one byte where the code page has it (so every
// screen reads it as before) and its UTF-8 text where it has not.
TEST(Keys, TypedCharactersAndTheirKeys) {
  struct Case {
    char32_t c;
    std::string key;
  };
  const Case cases[] = {
      {U'a', "a"},
      {U'~', "~"},
      {U'\u00e9', "\x82"},
      {U'\u00e7', "\x87"},
      {U'\u2591', "\xb0"},
      {U'\u00e3', "\xc3\xa3"},
      {U'\u00d5', "\xc3\x95"},
      {U'\u4e2d', "\xe4\xb8\xad"},
      {U'\u20ac', "\xe2\x82\xac"},
      {U'\U0001F4FB', "\xf0\x9f\x93\xbb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keys::typedKey(c.c), c.key) << static_cast<unsigned>(c.c);
    EXPECT_EQ(keys::typedCharacter(c.key), c.c) << static_cast<unsigned>(c.c);
  }
}

TEST(Keys, KeysThatTypeNoCharacter) {
  for (char32_t c : {U'\r', U'\x1b', U'\x7f', U'\u0085', char32_t{0xD800}, char32_t{0x110000}})
    EXPECT_EQ(keys::typedKey(c), "") << static_cast<unsigned>(c);
  for (const std::string& k : {std::string(1, keys::kEnter), std::string(1, keys::kBackspace),
                               std::string(1, keys::kEsc), std::string(1, '\x7f'), keys::extended(keys::kLeft),
                               std::string("\xc3(", 2), std::string("\xc3\xa3\xa3", 3), std::string("ab"),
                               std::string()})
    EXPECT_EQ(keys::typedCharacter(k), std::nullopt);
}

}  // namespace
}  // namespace trp520
