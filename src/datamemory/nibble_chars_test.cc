/*
 * Pins the nibble character coding in both directions, and what decoding gives for characters
 * outside the sixteen.
 */
#include "datamemory/nibble_chars.h"

#include <gtest/gtest.h>

namespace trp520 {
namespace {

TEST(NibbleChars, NibbleAndByteCharacters) {
  EXPECT_EQ(nibbleChar(0), '0');
  EXPECT_EQ(nibbleChar(9), '9');
  EXPECT_EQ(nibbleChar(10), ':');
  EXPECT_EQ(nibbleChar(15), '?');
  EXPECT_EQ(nibbleChar(16), '@');
  const struct { int v; const char* chars; } cases[] = {
      {0, "00"}, {31, "1?"}, {66, "42"}, {100, "64"}, {128, "80"}, {201, "<9"}, {255, "??"}};
  // Each row is checked both ways: 201 is 12 * 16 + 9, so its characters are 48 + 12, "<", and
  // "9".
  for (const auto& c : cases) {
    EXPECT_EQ(byteChars(static_cast<std::uint8_t>(c.v)), c.chars) << c.v;
    EXPECT_EQ(byteFromChars(static_cast<unsigned char>(c.chars[0]), static_cast<unsigned char>(c.chars[1])), c.v);
  }
  EXPECT_EQ(byteFromChars('4', '?'), 79);
  // The sixteen characters and no more: "/" and "@" are their neighbours.
  EXPECT_FALSE(isNibbleChar('/'));
  EXPECT_TRUE(isNibbleChar('0'));
  EXPECT_TRUE(isNibbleChar('?'));
  EXPECT_FALSE(isNibbleChar('@'));
  // Rejected whether char is signed (-128, below "0") or unsigned (128, above "?").
  EXPECT_FALSE(isNibbleChar('\x80'));
}

TEST(NibbleChars, ReceivedCharactersOutsideTheDigitsStayInAByte) {
  // 'J' - 48 = 26, 'z' - 48 = 74: unchecked arithmetic, reduced to a byte.
  EXPECT_EQ(byteFromChars('J', 'z'), (26 * 16 + 74) & 0xFF);
  // A blank is 32 - 48 = -16, so the sum is -256, whose low eight bits are 0.
  EXPECT_EQ(byteFromChars(' ', '0'), (-16 * 16) & 0xFF);
}

}  // namespace
}  // namespace trp520
