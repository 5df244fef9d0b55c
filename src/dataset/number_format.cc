#include "dataset/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace trp520 {
namespace {

// Digits of |v| with `sig` significant digits, trimmed as described.
std::string realDigits(double v, int sig) {
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, v);
  // buf: d.ddddde[+-]XX
  std::string s(buf);
  std::size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  int exp = std::atoi(s.c_str() + e + 1);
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

std::string formatFixed(double value, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double r = std::round(std::fabs(value) * scale) / scale;
  if (value < 0) r = -r;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, r);
  std::string s(buf);
  if (static_cast<int>(s.size()) > width) s = "%" + s;
  return s;
}

}  // namespace trp520
