/*
 * Turns a character into a key string and back; the string's size tells a code page byte from
 * UTF-8 text.
 */
#include "codec/keys.h"

#include "codec/cp437.h"
#include "codec/utf8.h"

namespace trp520::keys {

std::string typedKey(char32_t c) {
  if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0) || !utf8::isScalarValue(c)) return {};
  if (auto code = cp437::fromUnicode(c)) return std::string(1, static_cast<char>(*code));
  return utf8::encode(c);
}

std::optional<char32_t> typedCharacter(const std::string& k) {
  if (k.size() == 1) {
    const auto c = static_cast<unsigned char>(k[0]);
    if (c < 32 || c == 127) return std::nullopt;
    return c < 128 ? char32_t{c} : cp437::toUnicode(c);
  }
  if (k.empty() || k[0] == '\0') return std::nullopt;
  std::size_t length = 0;
  const std::optional<char32_t> c = utf8::next(k, length);
  // The decoded character must fill the key: "ab" decodes one byte of two and types nothing.
  if (!c || length != k.size()) return std::nullopt;
  return c;
}

}  // namespace trp520::keys
