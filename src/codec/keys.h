// Keys as the program sees them: one character, or for a key without a
// character a zero followed by the PC scan code. Keys the PC keyboard has
// no code for arrive as a zero followed by kUnknown, so every key pressed
// reaches the program as something.
//
// A typed character is one byte when code page 437 has it (ASCII, and the
// code page's own letters such as 130 for e acute), as the screen stores
// it. Any other character (a-tilde, o-tilde, ...) comes as its UTF-8 text,
// two to four bytes whose first is never 0: the screen cannot show it; a
// file name keeps it, the comment takes its base letter (console.h).
#pragma once

#include <optional>
#include <string>

namespace trp520::keys {

inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool isExtended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }
inline int scanCode(const std::string& k) { return isExtended(k) ? static_cast<unsigned char>(k[1]) : -1; }

// The key that types `c`; empty when `c` is not a character (a control
// character, a surrogate, beyond Unicode).
std::string typedKey(char32_t c);
// The character a key types, or nothing for keys that type none (Enter,
// Backspace, Esc and the other control characters, the zero-and-scan-code
// keys).
std::optional<char32_t> typedCharacter(const std::string& k);

constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79;
constexpr int kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59;
constexpr int kF11 = 133, kShiftTab = 15;
// No PC key gives scan code 0: it stands for a key that has no PC code.
constexpr int kUnknown = 0;
constexpr char kEnter = 13, kBackspace = 8, kEsc = 27, kBreak = 3;

inline const std::string kUpKey = extended(kUp);
inline const std::string kDownKey = extended(kDown);
inline const std::string kUnknownKey = extended(kUnknown);

}  // namespace trp520::keys
