#include "dataset/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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
  const double scale = std::pow(10.0, decimals);
  double r = std::round(std::fabs(value) * scale) / scale;
  if (value < 0) r = -r;
  const std::string s = formatDecimals(r, decimals);
  if (static_cast<int>(s.size()) > width) return "%" + s;
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

}  // namespace trp520
