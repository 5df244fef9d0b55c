// Keys as the program sees them: one character (code page 437), or for a
// key without a character a zero followed by the PC scan code. Keys the
// PC keyboard has no code for arrive as a zero followed by kUnknown, and a
// typed character that code page 437 lacks as its UTF-8 bytes, so every
// key pressed reaches the program as something.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trp520::keys {

inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool isExtended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
inline int scanCode(const std::string& k) { return isExtended(k) ? static_cast<unsigned char>(k[1]) : -1; }

constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79;
constexpr int kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59;
constexpr int kF11 = 133, kShiftTab = 15;
// No PC key gives scan code 0: it stands for a key that has no PC code.
constexpr int kUnknown = 0;
constexpr char kEnter = 13, kBackspace = 8, kEsc = 27, kBreak = 3;

inline const std::string kUpKey = extended(kUp);
inline const std::string kDownKey = extended(kDown);
inline const std::string kUnknownKey = extended(kUnknown);

// A typed character that code page 437 lacks, as its UTF-8 bytes.
std::string uncoded(char32_t c);
// The character of such a key; nothing for any other key.
std::optional<char32_t> uncodedChar(std::string_view k);

}  // namespace trp520::keys
