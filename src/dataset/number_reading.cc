#include "dataset/number_reading.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace trp520 {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The longest number at the start of `text` (after blanks): its value
// and where it ends; no value when no digit was read.
struct Scanned {
  std::optional<double> value;
  std::size_t end = 0;
};

Scanned scanNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num.push_back(text[i++]);
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) {
    num.push_back(text[i++]);
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    num.push_back(text[i++]);
    while (i < text.size() && isDigit(text[i])) {
      num.push_back(text[i++]);
      digits = true;
    }
  }
  if (!digits) return {};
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
  const double v = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(v)) return {std::nullopt, i};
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
