/*
 * Converts text between UTF-8 and the UTF-16 of Windows calls, one code point at a time, and uses
 * the way back to UTF-8 to turn a system error code into a message.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

#include "codec/utf8.h"

namespace trp520::win {

std::optional<std::wstring> widen(std::string_view text) {
  std::wstring out;
  while (!text.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> c = utf8::next(text, length);
    // A zero would end the string early for a call that takes it through c_str().
    if (!c || *c == 0) return std::nullopt;
    if (*c >= 0x10000) {
      // U+1F600 leaves 0xF600 here: the top ten bits give 0xD83D, the low ten 0xDE00.
      const char32_t v = *c - 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(*c));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string narrow(std::wstring_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t u = static_cast<char16_t>(text[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size()) {
      const char32_t low = static_cast<char16_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        utf8::append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // The low half is used up, so the loop must not meet it again as a lone surrogate.
        ++i;
        continue;
      }
    }
    utf8::append(out, (u >= 0xD800 && u <= 0xDFFF) ? U'\uFFFD' : u);
  }
  return out;
}

std::string errorText(unsigned long code) {
  wchar_t* buf = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in buf, hence the
  // cast and the LocalFree.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::string text = n > 0 && buf != nullptr ? narrow(std::wstring_view(buf, n)) : std::string();
  if (buf != nullptr) LocalFree(buf);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.' || text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  if (text.empty()) text = "system error " + std::to_string(code);
  return text;
}

}  // namespace trp520::win
