// UTF-8 text one character at a time: the form in which the program holds
// file names (as typed) and in which a key carries a typed character that
// code page 437 does not have.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trp520::utf8 {

// Appends the UTF-8 form of `c`. REQUIRES: c is a Unicode scalar value
// (at most 0x10FFFF, not a surrogate).
void append(std::string& out, char32_t c);
std::string encode(char32_t c);
bool isScalarValue(char32_t c);
// A control character, which moves a terminal's cursor or changes its
// state rather than showing anything: C0, DEL and C1 (U+0080 to U+009F).
constexpr bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The character at the start of `text` and, in `length`, the number of
// bytes it takes. A byte that does not start a well-formed character
// (a stray continuation byte, an overlong form, a surrogate, a sequence
// cut short) gives nothing, with `length` 1, so a reader can step over
// it byte by byte. REQUIRES: text is not empty.
std::optional<char32_t> next(std::string_view text, std::size_t& length);

}  // namespace trp520::utf8
