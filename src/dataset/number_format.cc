#include "dataset/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>

namespace trp520 {
namespace {

// Numbers are written by std::to_chars, which knows no locale: the same
// digits and decimal point on a Brazilian desktop (where printf would
// write a comma) as in the C locale.

// Digits of |v| with `sig` significant digits, trimmed as described.
std::string realDigits(double v, int sig) {
  if (v == 0) return "0";
  char buf[64];
  const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1);
  // buf: d.ddddde[+-]XX
  const std::string s(buf, written.ptr);
  const std::size_t e = s.find('e');
  const std::string mant = s.substr(0, e);
  int exp = 0;
  const char* expText = s.c_str() + e + 1;
  if (*expText == '+') ++expText;
  std::from_chars(expText, s.c_str() + s.size(), exp);
  std::string digits;
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  if (exp >= sig || exp < -7) {
    // Outside what the digits can show: exponent form.
    std::string m = digits.substr(0, 1);
    if (n > 1) m += "." + digits.substr(1);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%+03d", exp);
    return m + eb;
  }
  if (exp >= 0) {
    if (n <= exp + 1) return digits + std::string(static_cast<std::size_t>(exp + 1 - n), '0');
    return digits.substr(0, static_cast<std::size_t>(exp + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exp + 1));
  }
  return "." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
}

std::string wrap(bool negative, const std::string& digits) {
  return std::string(negative ? "-" : " ") + digits + " ";
}

// The powers of ten a double holds exactly, so 10^n is a look-up.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kExactPowers = static_cast<int>(std::size(kPowersOfTen));

double powerOfTen(int n) { return n >= 0 && n < kExactPowers ? kPowersOfTen[n] : std::pow(10.0, n); }

// Below this, a whole number of 10^-decimals divided out into a double
// and written back with `decimals` places gives its own digits again (the
// double's error is far below half the last place): the digits can be
// taken from the whole number itself.
constexpr double kExactlyWritten = 1e15;

// `units` / 10^decimals with `decimals` places: 4500125, 4 -> "450.0125";
// 7, 3 -> "0.007". REQUIRES: `units` a whole number below kExactlyWritten.
std::string unitsWithDecimals(bool negative, double units, int decimals) {
  // From the right: the decimals, the point, the whole part (a digit at
  // least), the sign; at most 15 decimals and 15 digits before the point.
  char text[40];
  char* first = std::end(text);
  auto rest = static_cast<long long>(units);
  for (int i = 0; i < decimals; ++i, rest /= 10) *--first = static_cast<char>('0' + rest % 10);
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (negative) *--first = '-';
  return std::string(first, std::end(text));
}

}  // namespace

std::string formatPlain(long long value) {
  const bool neg = value < 0;
  unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(value)
                               : static_cast<unsigned long long>(value);
  return wrap(neg, std::to_string(mag));
}

std::string formatPlain(float value) {
  return wrap(std::signbit(value) && value != 0, realDigits(std::fabs(static_cast<double>(value)), 7));
}

std::string formatPlain(double value) {
  return wrap(std::signbit(value) && value != 0, realDigits(std::fabs(value), 16));
}

std::string formatDecimals(double value, int decimals) {
  char buf[400];  // the largest double in full, and its decimals
  const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, written.ec == std::errc{} ? written.ptr : buf);
}

std::string formatFixed(double value, int width, int decimals) {
  const double scale = powerOfTen(decimals);
  const double units = std::round(std::fabs(value) * scale);
  std::string s;
  if (decimals >= 0 && decimals < kExactPowers && units < kExactlyWritten) {
    // What formatDecimals writes of units / scale, without the general
    // conversion of a double.
    s = unitsWithDecimals(value < 0, units, decimals);
  } else {
    double r = units / scale;
    if (value < 0) r = -r;
    s = formatDecimals(r, decimals);
  }
  if (static_cast<int>(s.size()) > width) return "%" + s;
  s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

}  // namespace trp520
