#include "codec/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace trp520 {
namespace {

// A name's screen form: one cell per character, the code page's own code
// where it has one, the placeholder otherwise; ASCII stays as it is.
TEST(Cp437, ScreenFormOfANameKeepsOneCellPerCharacter) {
  struct Case {
    const char* text;
    const char* cells;
  };
  const Case cases[] = {
      {"RADIO_1.DAT", "RADIO_1.DAT"},
      {"viatura_pol\u00edcia.dat", "viatura_pol\xa1" "cia.dat"},
      {"can\u00e7\u00e3o.dat", "can\x87?o.dat"},
      {"\u00c9\u00e9", "\x90\x82"},
      {"\u65e5\u672c.dat", "??.dat"},   // wide characters: one placeholder each
      {"a\u0303", "a?"},                // a combining tilde
      {"caf\xe9.dat", "caf?.dat"},      // a byte that is no UTF-8
      {"tab\there", "tab?here"},        // a control character
  };
  for (const auto& c : cases) EXPECT_EQ(cp437::fromUtf8(c.text), c.cells) << c.text;
}

// The screen's codes as a UTF-8 terminal shows them, and back: control
// codes show their glyphs (0 a blank), 127 the house, the upper half the
// accented letters and the box lines the screens draw with.
TEST(Cp437, CodesAndUnicodeBothWays) {
  struct Case {
    std::uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0, U' '},          {1, U'\u263A'},  {cp437::kArrowUp, U'\u2191'},  {cp437::kArrowDown, U'\u2193'},
      {' ', U' '},        {'A', U'A'},     {'~', U'~'},                  {127, U'\u2302'},
      {128, U'\u00C7'},   {cp437::kEAcute, U'\u00E9'},                   {135, U'\u00E7'},
      {160, U'\u00E1'},   {cp437::kBoxRightTee, U'\u2563'},              {cp437::kBoxVertical, U'\u2551'},
      {cp437::kBoxTopRight, U'\u2557'},  {cp437::kBoxBottomRight, U'\u255D'},
      {cp437::kBoxBottomLeft, U'\u255A'}, {cp437::kBoxTopLeft, U'\u2554'},
      {cp437::kBoxLeftTee, U'\u2560'},   {cp437::kBoxHorizontal, U'\u2550'},
      {225, U'\u00DF'},   {255, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437::toUnicode(c.code), c.unicode) << int{c.code};
  // Every printable code comes back from its character; the glyphs of the
  // control codes and of 127 are for showing only (0 shows as a blank,
  // which is typed back as a blank).
  for (int code = 0; code < 256; ++code) {
    const auto back = cp437::fromUnicode(cp437::toUnicode(static_cast<std::uint8_t>(code)));
    if (code == 0)
      EXPECT_EQ(back, std::optional<std::uint8_t>(' '));
    else if (code < 32 || code == 127)
      EXPECT_EQ(back, std::nullopt) << code;
    else
      EXPECT_EQ(back, static_cast<std::uint8_t>(code)) << code;
  }
  for (char32_t lacking : {U'\u00E3', U'\u20AC', U'\t', U'\u2302', U'\u65E5'})
    EXPECT_EQ(cp437::fromUnicode(lacking), std::nullopt) << static_cast<std::uint32_t>(lacking);
}

// Text of a data file on its way to a terminal: printable ASCII as it is,
// the upper half as UTF-8, and no control byte left (ESC, CR, FF, BEL).
TEST(Cp437, TextForATerminalHoldsNoControlByte) {
  const std::string cells = std::string("Joao S\x82rgio\x1b[2J\r\f\a", 18) + '\0';
  EXPECT_EQ(cp437::toUtf8(cells), "Joao S\u00e9rgio\u2190[2J\u266a\u2640\u2022 ");
  EXPECT_EQ(cp437::toUtf8(""), "");
  // Appended: what the text held stays, the cells follow it.
  std::string appended = "Arquivo: ";
  cp437::appendUtf8(appended, "\x87" "ao\x1b");
  cp437::appendUtf8(appended, " 450");
  EXPECT_EQ(appended, "Arquivo: \u00e7ao\u2190 450");
  for (int code = 0; code < 256; ++code) {
    const std::string text = cp437::toUtf8(std::string(1, static_cast<char>(code)));
    for (unsigned char b : text) EXPECT_FALSE(b < 32 || b == 127) << code;
  }
}

TEST(Cp437, AsciiStandInsForTerminalsWithoutUtf8) {
  struct Case {
    std::uint8_t code;
    char shown;
  };
  const Case cases[] = {
      {'A', 'A'}, {' ', ' '}, {'~', '~'}, {cp437::kBoxVertical, '|'}, {cp437::kBoxHorizontal, '='},
      {cp437::kBoxTopLeft, '+'}, {cp437::kBoxTopRight, '+'}, {cp437::kBoxBottomLeft, '+'},
      {cp437::kBoxBottomRight, '+'}, {cp437::kBoxLeftTee, '+'}, {cp437::kBoxRightTee, '+'},
      {cp437::kArrowUp, '^'}, {cp437::kArrowDown, 'v'}, {cp437::kEAcute, 'e'},
      {0, '?'}, {127, '?'}, {135, '?'}, {255, '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437::toAscii(c.code), c.shown) << int{c.code};
}

// A listing's characters in a PDF's WinAnsiEncoding: ASCII as it is, the
// letters and signs code page 1252 has too at their codes there, the rest
// as their ASCII stand-ins.
TEST(Cp437, WinAnsiCodesOfTheSameCharacters) {
  struct Case {
    std::uint8_t code;
    std::uint8_t winAnsi;
  };
  const Case cases[] = {
      {'A', 'A'},   {' ', ' '},   {'~', '~'},   {cp437::kEAcute, 0xE9}, {135, 0xE7} /* c cedilla */,
      {144, 0xC9},  {160, 0xE1},  {164, 0xF1},  {166, 0xAA},           {225, 0xDF} /* sharp s */,
      {248, 0xB0},  {255, 0xA0},  {159, 0x83},  {cp437::kBoxVertical, '|'}, {cp437::kBoxTopLeft, '+'},
      {224, '?'} /* alpha */,     {127, '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437::toWinAnsi(c.code), c.winAnsi) << int{c.code};
}

TEST(Cp437, BaseLettersOfLettersTheCodePageLacks) {
  struct Case {
    char32_t letter;
    std::optional<char> base;
  };
  const Case cases[] = {
      {U'\u00E3', 'a'}, {U'\u00C3', 'A'}, {U'\u00F5', 'o'}, {U'\u00C0', 'A'}, {U'\u00FF', 'y'},
      {U'\u0151', 'o'}, {U'\u017E', 'z'}, {U'\u0130', 'I'},
      {U'a', std::nullopt},       // no diacritic
      {U'\u00C6', std::nullopt},  // a ligature
      {U'\u00D7', std::nullopt},  // a sign
      {U'\u00DF', std::nullopt},  // a letter of its own
      {U'\u017F', std::nullopt},  // past the table
      {U'\u0180', std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp437::baseLetter(c.letter), c.base) << static_cast<std::uint32_t>(c.letter);
}

}  // namespace
}  // namespace trp520
