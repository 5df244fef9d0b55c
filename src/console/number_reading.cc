/*
 * Reads the number at the start of a text, giving 0 where there is none, and separately rounds
 * doubles to whole numbers within fixed limits.
 */
#include "console/number_reading.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace trp520 {

double readNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num.push_back(text[i++]);
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    num.push_back(text[i++]);
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    num.push_back(text[i++]);
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      num.push_back(text[i++]);
      digits = true;
    }
  }
  // A lone sign or point ends here; "-.5" and "5." each have a digit and go on.
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    // A D exponent becomes e, which strtod reads: "2.5D1x" gives 25. Without exponent digits the
    // letter is dropped, so "3E+" gives 3.
    std::string ex = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ex.push_back(text[j++]);
    bool expDigits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && ex.size() < 8) {
      ex.push_back(text[j++]);
      expDigits = true;
    }
    if (expDigits) num += ex;
  }
  double v = std::strtod(num.c_str(), nullptr);
  // Overflow makes strtod return infinity, so "1e999" reads as 0.
  if (!std::isfinite(v)) return 0;
  return v;
}

long long roundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  // Clamps before the cast, which is undefined beyond the long long range (about 9.22e18);
  // infinities stop here too.
  if (v >= 9.2e18) return 9200000000000000000LL;
  if (v <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(std::nearbyint(v));  // default rounding mode: to even
}

}  // namespace trp520
