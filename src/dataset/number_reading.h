// Reading a number from typed text: leading blanks are skipped, an
// optional sign, digits, a decimal point and an exponent are taken, and
// reading stops at the first character that cannot continue the number.
// Text without a number reads as 0.
#pragma once

#include <optional>
#include <string_view>

namespace trp520 {

double readNumber(std::string_view text);

// The number that the whole text spells, blanks before and after it
// allowed; nothing when the text holds no number or anything beside it
// ("o450", "450a", "abc", "4 50"), or a number too large to hold.
std::optional<double> parseNumber(std::string_view text);

// Nearest whole number, halves to even (every store of a real into an
// integer). Values beyond the range of `long long` are clamped.
long long roundHalfEven(double v);

}  // namespace trp520
