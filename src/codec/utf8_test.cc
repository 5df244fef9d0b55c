/*
 * Runs utf8::next over well-formed and malformed starts of text, and encodes each character it
 * finds back to the bytes it came from.
 */
#include "codec/utf8.h"

#include <gtest/gtest.h>

namespace trp520 {
namespace {

TEST(Utf8, CharactersAndTheBytesThatAreNone) {
  struct Case {
    std::string text;
    std::optional<char32_t> first;
    std::size_t length;
  };
  const Case cases[] = {
      {"a", U'a', 1},
      {"\u00e7", U'\u00e7', 2},
      {"\u20ac!", U'\u20ac', 3},
      {"\U0001F4FB", U'\U0001F4FB', 4},
      {"\x80", std::nullopt, 1},              // a continuation byte alone
      {"\xc0\xa7", std::nullopt, 1},          // an overlong form
      {"\xed\xa0\x80", std::nullopt, 1},      // a surrogate
      {"\xe2\x82", std::nullopt, 1},          // cut short
      {"\xc3(", std::nullopt, 1},             // no continuation
      {"\xf5\x80\x80\x80", std::nullopt, 1},  // beyond Unicode
      {"\xff", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    // next never gives 0, so a length left unset would fail the check below.
    std::size_t length = 0;
    EXPECT_EQ(utf8::next(c.text, length), c.first) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
    if (c.first) {
      // Cut to the character's own bytes, since a text may go on: the "!" after the euro sign is
      // not part of it.
      EXPECT_EQ(utf8::encode(*c.first), c.text.substr(0, c.length));
    }
  }
}

}  // namespace
}  // namespace trp520
