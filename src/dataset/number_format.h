// The plain number format: a blank (or "-"), the digits, one blank.
// Reals show at most 7 significant digits in single precision and 16 in
// double, with no trailing zeros, no lone decimal point and no zero before
// the point of a value below 1 (0.5 is " .5 ").
#pragma once

#include <string>

namespace trp520 {

std::string formatPlain(long long value);
inline std::string formatPlain(int value) { return formatPlain(static_cast<long long>(value)); }
std::string formatPlain(float value);
std::string formatPlain(double value);

// `value` with `decimals` places and nothing around it ("6.250",
// "-21.4"), correctly rounded. Like every number written here, with the
// point in every locale.
std::string formatDecimals(double value, int decimals);

// Fixed-point with the number right-aligned in `width` characters and
// `decimals` places, rounded half away from zero as a printed picture
// such as "###.####" does. Too wide a value gets a leading "%".
std::string formatFixed(double value, int width, int decimals);

}  // namespace trp520
