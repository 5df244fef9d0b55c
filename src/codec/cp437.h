// Code page 437 <-> Unicode, for showing the screen on a UTF-8 terminal
// and for keeping typed characters in the radio's character set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trp520::cp437 {

// The codes the screens draw with besides ASCII: the arrows of the key
// legend, the double-line box of the title screen, and "é".
constexpr std::uint8_t kArrowUp = 24, kArrowDown = 25;
constexpr std::uint8_t kEAcute = 130;
constexpr std::uint8_t kBoxVertical = 186, kBoxRightTee = 185, kBoxTopRight = 187, kBoxBottomRight = 188,
                       kBoxBottomLeft = 200, kBoxTopLeft = 201, kBoxLeftTee = 204, kBoxHorizontal = 205;
// `count` cells of one code, as text for the screen.
inline std::string cells(std::uint8_t code, std::size_t count = 1) {
  return std::string(count, static_cast<char>(code));
}

// The Unicode character for a CP437 code (codes below 32 show their
// CP437 glyphs; 0 shows as a blank).
char32_t toUnicode(std::uint8_t code);
// The CP437 code of a Unicode character, if the code page has it.
std::optional<std::uint8_t> fromUnicode(char32_t c);
// The cell shown for a character of a name that the code page does not
// have (the name itself keeps the character).
constexpr std::uint8_t kPlaceholder = '?';
// The screen form of UTF-8 text (a file name): one CP437 cell per
// character, kPlaceholder for a character the code page lacks, for a
// control character and for each byte that is not UTF-8.
std::string fromUtf8(std::string_view text);
// The UTF-8 form of text in code page 437 (a comment, a screen's words)
// for a terminal, a file or a pipe: each code as its Unicode character,
// codes below 32 as their CP437 glyphs and 0 as a blank, so that no byte
// of a data file reaches a terminal as a control character.
std::string toUtf8(std::string_view cells);
// The same, appended to `text`.
void appendUtf8(std::string& text, std::string_view cells);
// The unaccented base letter of a Latin letter with a diacritic ("ã" and
// "Ã" give "a" and "A"), for a letter that code page 437 lacks; nothing
// for characters that are not such letters.
std::optional<char> baseLetter(char32_t c);
// An ASCII stand-in for terminals without UTF-8 ('+', '-', '|', ...).
char toAscii(std::uint8_t code);
// The code in Windows code page 1252 (PDF's WinAnsiEncoding) of the same
// character: every accented letter and sign the two share; the ASCII
// stand-in for the others (box lines, Greek letters).
std::uint8_t toWinAnsi(std::uint8_t code);

}  // namespace trp520::cp437
