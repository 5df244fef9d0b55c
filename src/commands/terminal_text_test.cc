/*
 * Checks terminalText on ordinary text that must pass unchanged, on whole escape sequences, and on
 * broken UTF-8, which must come out byte by byte.
 */
#include "commands/terminal_text.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

TEST(TerminalText, WhatATerminalWouldActOnIsEscaped) {
  struct Case { std::string text, shown; };
  // The NUL case gives its length, or the string would end at once; "\x9b" is closed before "2J"
  // because a hex escape would take in the 2.
  const Case cases[] = {
      {"linha 5: 455,0030", "linha 5: 455,0030"},
      {"can\xc3\xa7\xc3\xa3o \xe2\x82\xac \\dados\\", "can\xc3\xa7\xc3\xa3o \xe2\x82\xac \\dados\\"},
      {"\x1b]0;titulo\x07", "\\x1b]0;titulo\\x07"},
      {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("\0\x01\x08\x7f", 4), "\\x00\\x01\\x08\\x7f"},
      {"\xc2\x9b" "2J \xc2\x85", "\\u009b2J \\u0085"},
      {"\xe2\x80\xae" "abc\xe2\x81\xa6\xe2\x80\x8f\xe2\x80\xa8", "\\u202eabc\\u2066\\u200f\\u2028"},
      {"\xff\xfe \xe2\x82", "\\xff\\xfe \\xe2\\x82"},
      {"\xc3", "\\xc3"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminalText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace trp520::commands
