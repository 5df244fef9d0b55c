#include "dataset/screen_words.h"

#include <gtest/gtest.h>

#include <string>

namespace trp520 {
namespace {

// What the screens' cells say: blanks around gone, each run of blanks
// inside one, code page 437 as UTF-8 (a code 0 shows as a blank and stays
// one), whatever the cells start or end with.
TEST(ScreenWords, CellsBecomeWords) {
  struct Case {
    std::string cells;
    std::string words;
  };
  const Case cases[] = {
      {"  450.0125       ", "450.0125"},
      {"Ext+ com  CP", "Ext+ com CP"},
      {" se Modo CP TX nao \x82 CP  ", "se Modo CP TX nao \u00e9 CP"},
      {"sim", "sim"},
      {"\x82", "\u00e9"},
      {"N/D ", "N/D"},
      {"", ""},
      {"     ", ""},
      {std::string("a\0b", 3), "a b"},
      {"\x1b  x", "\u2190 x"},
  };
  for (const Case& c : cases) EXPECT_EQ(screenWords(c.cells), c.words) << c.cells;
}

}  // namespace
}  // namespace trp520
