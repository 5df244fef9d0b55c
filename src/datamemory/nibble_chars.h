// Nibble characters: how data memory words travel, into a data file and
// over the radio's line. A nibble n (0..15) is the character 48 + n ("0"
// to "9", ":", ";", "<", "=", ">", "?"); a byte is its high nibble, then
// its low nibble. Pure, no I/O.
#pragma once

#include <cstdint>
#include <string>

namespace trp520 {

// REQUIRES: 0 <= n <= 16 (16, "@", only as the high character of a
// record's checksum).
constexpr char nibbleChar(int n) { return static_cast<char>(48 + n); }
// The value a character stands for: its code minus 48, unchecked.
constexpr int charValue(unsigned char c) { return static_cast<int>(c) - 48; }
// Whether `c` is one of the sixteen nibble characters "0" to "?".
constexpr bool isNibbleChar(char c) { return c >= nibbleChar(0) && c <= nibbleChar(15); }

// The two characters of a byte.
inline std::string byteChars(std::uint8_t v) { return {nibbleChar(v / 16), nibbleChar(v % 16)}; }
// The byte of a high and a low character. Characters outside "0" to "?"
// give (h - 48) * 16 + (l - 48) reduced to a byte, so a garbled line
// never puts a value outside 0..255 into the data memory.
constexpr std::uint8_t byteFromChars(unsigned char high, unsigned char low) {
  return static_cast<std::uint8_t>((charValue(high) * 16 + charValue(low)) & 0xFF);
}

}  // namespace trp520
