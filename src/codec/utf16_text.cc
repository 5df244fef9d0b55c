#include "codec/utf16_text.h"

#include <optional>

#include "codec/utf8.h"

namespace trp520 {
namespace {

// How many bytes a character that begins with `lead` takes; 0 for a byte
// that begins none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    const char32_t v = c - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

}  // namespace

std::u16string Utf16Text::take(std::string_view bytes) {
  std::string all = std::move(held_);
  held_.clear();
  all.append(bytes);
  // A last character still to come whole is held back.
  std::size_t end = all.size();
  for (std::size_t back = 1; back <= 3 && back <= all.size(); ++back) {
    const auto b = static_cast<unsigned char>(all[all.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (sequenceLength(b) > back) end = all.size() - back;
    break;
  }
  held_ = all.substr(end);
  std::u16string out;
  std::string_view rest(all.data(), end);
  while (!rest.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> c = utf8::next(rest, length);
    appendUtf16(out, c ? *c : U'\uFFFD');
    rest.remove_prefix(length);
  }
  return out;
}

}  // namespace trp520
