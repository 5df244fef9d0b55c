#include "platform/cp437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace trp520
