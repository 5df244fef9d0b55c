#include "dataset/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace trp520 {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a number scanned below (an optional sign, digits with at
// most one point, an optional exponent "e" and digits), by std::from_chars,
// which knows no locale: "460.1250" is 460.125 on a Brazilian desktop too,
// where strtod would stop at the point. Nothing for a number too large to
// hold; a number too small to hold is 0.
std::optional<double> valueOf(const std::string& num) {
  const char* first = num.data();
  const char* last = first + num.size();
  const bool negative = *first == '-';
  if (*first == '+' || *first == '-') ++first;
  double v = 0;
  const auto r = std::from_chars(first, last, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small: the power of ten of its first significant
    // digit tells which.
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    long long power = firstDigit < point ? static_cast<long long>(point - firstDigit) - 1
                                         : static_cast<long long>(point) - static_cast<long long>(firstDigit);
    long long exponent = 0;
    if (e + 1 < text.size()) std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), last, exponent);
    power += exponent;
    if (power > 0) return std::nullopt;
    v = 0;
  } else if (r.ec != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

// The longest number at the start of `text` (after blanks): its value
// and where it ends; no value when no digit was read.
struct Scanned {
  std::optional<double> value;
  std::size_t end = 0;
};

Scanned scanNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) {
    ++i;
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      ++i;
      digits = true;
    }
  }
  if (!digits) return {};
  // The sign, the digits and the point as they stand; the exponent below.
  std::string num(text.substr(start, i - start));
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    std::string ex = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ex.push_back(text[j++]);
    bool expDigits = false;
    while (j < text.size() && isDigit(text[j]) && ex.size() < 8) {
      ex.push_back(text[j++]);
      expDigits = true;
    }
    if (expDigits) {
      num += ex;
      i = j;
    }
  }
  const std::optional<double> v = valueOf(num);
  if (!v || !std::isfinite(*v)) return {std::nullopt, i};
  return {v, i};
}

}  // namespace

double readNumber(std::string_view text) { return scanNumber(text).value.value_or(0); }

std::optional<double> parseNumber(std::string_view text) {
  const Scanned s = scanNumber(text);
  if (!s.value) return std::nullopt;
  for (std::size_t i = s.end; i < text.size(); ++i)
    if (!isBlank(text[i])) return std::nullopt;
  return s.value;
}

long long roundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return 9200000000000000000LL;
  if (v <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(std::nearbyint(v));  // default rounding mode: to even
}

}  // namespace trp520
