/*
 * Converts code page 437 cells to Unicode, UTF-8, ASCII and Windows 1252, and characters back to
 * cells. Two glyph tables hold the mapping: toUnicode indexes them, fromUnicode searches the upper
 * one, and the UTF-8 functions walk a text cell by cell or character by character through these
 * two. toWinAnsi asks toUnicode first and falls back on toAscii. No function keeps state between
 * calls; a character without a cell gives nothing or a placeholder, not an error.
 */
#include "codec/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "codec/utf8.h"

namespace trp520::cp437 {
namespace {

// Indexed by the code itself. Entry 0 is a blank, so toUnicode(0) gives a space and not a NUL.
constexpr std::array<char16_t, 32> kLow = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

// Indexed by code minus 128: code 130 is entry 2, U+00E9. Both directions read this order, so
// moving an entry changes toUnicode and fromUnicode alike.
constexpr std::array<char16_t, 128> kHigh = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0'};

// Base letters of U+00C0 to U+017F (Latin-1 letters and Latin
// Extended-A); '.' where the character is no letter with a diacritic
// (a ligature, a sign, a letter of its own such as eth or thorn).
constexpr std::string_view kBaseLetters =
    "AAAAAA.CEEEEIIII"  // U+00C0
    ".NOOOOO.OUUUUY.."  // U+00D0
    "aaaaaa.ceeeeiiii"  // U+00E0
    ".nooooo.ouuuuy.y"  // U+00F0
    "AaAaAaCcCcCcCcDd"  // U+0100
    "DdEeEeEeEeEeGgGg"  // U+0110
    "GgGgHhHhIiIiIiIi"  // U+0120
    "Ii..JjKk.LlLlLlL"  // U+0130
    "lLlNnNnNn...OoOo"  // U+0140
    "Oo..RrRrRrSsSsSs"  // U+0150
    "SsTtTtTtUuUuUuUu"  // U+0160
    "UuUuWwYyYZzZzZz.";  // U+0170

}  // namespace

std::optional<char> baseLetter(char32_t c) {
  // The bounds keep the index inside the table's 192 characters: U+00E3 gives 0xE3 - 0xC0 = 35, an
  // 'a'.
  if (c < 0xC0 || c > 0x17F) return std::nullopt;
  const char b = kBaseLetters[c - 0xC0];
  if (b == '.') return std::nullopt;
  return b;
}

char32_t toUnicode(std::uint8_t code) {
  if (code < 32) return kLow[code];
  if (code < 127) return code;
  // 127 is in neither table; without this line it would index kHigh at -1.
  if (code == 127) return U'\u2302';
  return kHigh[code - 128];
}

std::optional<std::uint8_t> fromUnicode(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<std::uint8_t>(c);
  // Matches are exact: U+00B5 (micro sign) is found as 230, the Greek mu U+03BC is not. kLow is
  // left out, so a typed glyph such as U+2190 cannot turn into a control code.
  for (int i = 0; i < 128; ++i)
    if (kHigh[static_cast<std::size_t>(i)] == c) return static_cast<std::uint8_t>(128 + i);
  return std::nullopt;
}

std::string fromUtf8(std::string_view text) {
  std::string cells;
  while (!text.empty()) {
    // Starting at 1 lets the loop move on by a byte even if a failed decode leaves the length
    // alone.
    std::size_t length = 1;
    const std::optional<char32_t> c = utf8::next(text, length);
    const std::optional<std::uint8_t> code = c ? fromUnicode(*c) : std::nullopt;
    cells.push_back(static_cast<char>(code ? *code : kPlaceholder));
    text.remove_prefix(length);
  }
  return cells;
}

std::string toUtf8(std::string_view cells) {
  std::string text;
  // A lower bound, one byte per cell; a box line takes three, so the text may still grow.
  text.reserve(cells.size());
  appendUtf8(text, cells);
  return text;
}

// `cells` must not view the storage of `text`, which an append may reallocate.
void appendUtf8(std::string& text, std::string_view cells) {
  // Printable ASCII is itself, one byte: most of every listing, taken a
  // run at a time.
  const auto printable = [](char c) { return c >= 32 && c < 127; };
  while (!cells.empty()) {
    // For "\x87" "ao\x1b" the first run is empty and 0x87 is converted; the next run is "ao", then
    // ESC becomes U+2190. Bytes from 128 up end a run whether char is signed or not.
    const auto run = static_cast<std::size_t>(std::find_if_not(cells.begin(), cells.end(), printable) - cells.begin());
    text.append(cells.substr(0, run));
    if (run == cells.size()) return;
    utf8::append(text, toUnicode(static_cast<std::uint8_t>(cells[run])));
    cells.remove_prefix(run + 1);
  }
}

char toAscii(std::uint8_t code) {
  switch (code) {
    case kBoxVertical: return '|';
    case kBoxHorizontal: return '=';
    case kBoxTopLeft: case kBoxTopRight: case kBoxBottomLeft: case kBoxBottomRight:
    case kBoxLeftTee: case kBoxRightTee: return '+';
    case kArrowUp: return '^';
    case kArrowDown: return 'v';
    case kEAcute: return 'e';
    default: return (code >= 32 && code < 127) ? static_cast<char>(code) : '?';
  }
}

std::uint8_t toWinAnsi(std::uint8_t code) {
  const char32_t u = toUnicode(code);
  if (code >= 32 && code < 127) return code;
  // Latin-1 letters and signs keep their codes in 1252.
  if (u >= 0xA0 && u <= 0xFF) return static_cast<std::uint8_t>(u);
  // Beyond U+00FF, so the range test above misses it: this is code 159.
  if (u == U'\u0192') return 0x83;  // florin
  return static_cast<std::uint8_t>(toAscii(code));
}

}  // namespace trp520::cp437
