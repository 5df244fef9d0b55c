/*
 * Turns a character into its UTF-8 bytes and back, keeping no state between calls.
 */
#include "platform/keys.h"

namespace trp520::keys {

// REQUIRES: c is at least 0x80. A smaller value would come out as two bytes with a lead that
// uncodedChar refuses.
std::string uncoded(char32_t c) {
  std::string s;
  auto tail = [&](int shift) { s.push_back(static_cast<char>(0x80 | ((c >> shift) & 0x3F))); };
  if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    tail(0);
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    tail(6);
    tail(0);
  } else {
    s.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
    tail(12);
    tail(6);
    tail(0);
  }
  return s;
}

std::optional<char32_t> uncodedChar(std::string_view k) {
  if (k.size() < 2 || k.size() > 4) return std::nullopt;
  const auto lead = static_cast<unsigned char>(k[0]);
  std::size_t len = 0;
  char32_t c = 0;
  // Leads 0xC0 and 0xC1 are left out because they could only spell characters below 0x80.
  if (lead >= 0xC2 && lead < 0xE0) {
    len = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    len = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    len = 4;
    c = lead & 0x07;
  }
  if (len == 0 || k.size() != len) return std::nullopt;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(k[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // For C3 A3 this is 3 << 6 | 0x23, which gives 0xE3.
    c = (c << 6) | (b & 0x3F);
  }
  return c;
}

}  // namespace trp520::keys
