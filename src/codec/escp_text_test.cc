/*
 * Checks that printer bytes are read back as lines, page starts, condensed flag and line spacing.
 * Short hand-written inputs cover the control bytes one by one, then the fixture listings are
 * compared with lines split off by independent code.
 */
#include "codec/escp_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trp520 {
namespace {

using Lines = std::vector<std::string>;

// Makes a std::string of the framing constants, since a string_view cannot be joined to a literal
// with +.
std::string bytes(std::string_view s) { return std::string(s); }

TEST(EscpText, PrinterBytesGiveThePrintedLines) {
  struct Case {
    const char* what;
    std::string in;
    Lines lines;
    std::vector<std::size_t> pageStarts;
    bool condensed;
    int lineSpacing;
  };
  // Literals are split after some hex escapes because the escape would swallow a following hex
  // digit: "\x1b" "A" is two characters. An explicit length keeps an embedded zero byte, where a
  // plain literal would end. In the repeated form feed case two in a row start one page, hence {1,
  // 2}.
  const Case cases[] = {
      {"CR LF line ends", "ab\r\n  c \r\n", {"ab", "  c "}, {}, false, 12},
      {"LF alone ends a line too", "ab\ncd", {"ab", "cd"}, {}, false, 12},
      {"empty lines stay", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}, {}, false, 12},
      {"the final form feed starts no page", "a\r\nb\r\n\f", {"a", "b"}, {}, false, 12},
      {"a form feed between lines starts a page", "a\r\n\fb\r\n\f\fc", {"a", "b", "c"}, {1, 2}, false, 12},
      {"a form feed ends a line of its own", "a\fb", {"a", "b"}, {1}, false, 12},
      {"a form feed before any text starts no page", "\fa", {"a"}, {}, false, 12},
      {"the condensed framing", bytes(escp::kCondensedStart) + "x\r\n\f" + bytes(escp::kCondensedEnd),
       {"x"}, {}, true, 5},
      {"condensed only after the text is not condensed text", "x\r\n\f" + bytes(escp::kCondensedStart),
       {"x"}, {}, false, 12},
      {"condensed off before the text", "\x0f\x12x\r\n", {"x"}, {}, false, 12},
      {"line spacing of the first line", "\x1b" "A\x08" "a\r\n\x1b" "2b\r\n", {"a", "b"}, {}, false, 8},
      {"ESC 0 is 1/8 inch", "\x1b" "0a\n", {"a"}, {}, false, 9},
      {"a reset gives the printer's own settings", "\x0f\x1b" "A\x05\x1b@a\n", {"a"}, {}, false, 12},
      {"parameter bytes are not text", "\x1bW1\x1bU0\x1bx1\x1bJ\x30" "a\n", {"a"}, {}, false, 12},
      {"a parameter that looks like a line end", std::string("\x1b" "A\n", 3) + "a\n", {"a"}, {}, false, 10},
      {"other control bytes are dropped", std::string("a\x07\x08\t\x0e\x7f" "b\x00\n", 9), {"ab"}, {}, false, 12},
      {"code page 437 text stays", "caf\x82 \x87\xba\n", {"caf\x82 \x87\xba"}, {}, false, 12},
      {"an ESC cut short at the end", "a\n\x1b", {"a"}, {}, false, 12},
      {"a parameter cut short at the end", "a\n\x1b" "A", {"a"}, {}, false, 12},
      {"nothing", "", {}, {}, false, 12},
  };
  // The trace names the failing row, as all rows share the same expectations.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const escp::PlainText t = escp::toPlainText(c.in);
    EXPECT_EQ(t.lines, c.lines);
    EXPECT_EQ(t.pageStarts, c.pageStarts);
    EXPECT_EQ(t.condensed, c.condensed);
    EXPECT_EQ(t.lineSpacing, c.lineSpacing);
  }
}

TEST(EscpText, PagesAndTheWidestLine) {
  // Four lines with page starts 1 and 3; the form feed at the end adds no page, and the empty line
  // stays on the second.
  const escp::PlainText t = escp::toPlainText("ab\r\n\fabcd\r\n\r\n\fe\r\n\f");
  EXPECT_EQ(t.widest(), 4u);
  EXPECT_EQ(t.pages(), (std::vector<Lines>{{"ab"}, {"abcd", ""}, {"e"}}));
  // No text still gives one page, with no lines in it.
  EXPECT_EQ(escp::toPlainText("").pages(), std::vector<Lines>{{}});
}

// Binary mode keeps CR LF as stored. A file that cannot be opened gives an empty string, which the
// caller must check.
std::string fixture(const std::string& name) {
  std::ifstream f(std::string(TRP520_SOURCE_DIR) + "/tests/fixtures/report/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The listings of the fixtures: the same lines as their bytes, the
// framing of a condensed one read as condensed 5/72-inch lines.
TEST(EscpText, ListingsOfTheFixtures) {
  for (const char* name : {"plain.prn", "compressed.prn"}) {
    SCOPED_TRACE(name);
    std::string raw = fixture(name);
    ASSERT_FALSE(raw.empty());
    // The bytes themselves tell which framing to expect, not the file name.
    const bool condensed = raw.starts_with(escp::kCondensedStart);
    if (condensed) {
      ASSERT_TRUE(raw.ends_with(escp::kCondensedEnd));
      // Both ends of the framing go, so a condensed listing ends in CR LF FF like a plain one.
      raw = raw.substr(escp::kCondensedStart.size(),
                       raw.size() - escp::kCondensedStart.size() - escp::kCondensedEnd.size());
    }
    ASSERT_TRUE(raw.ends_with("\r\n\f"));
    Lines want;
    std::istringstream in(raw.substr(0, raw.size() - 1));
    // getline takes the LF and substr the CR, so this relies on CR LF after each line. The final
    // LF yields no extra empty line.
    for (std::string l; std::getline(in, l);) want.push_back(l.substr(0, l.size() - 1));
    // Reads the whole file again, framing included, because `raw` has lost it by now.
    const escp::PlainText t = escp::toPlainText(fixture(name));
    EXPECT_EQ(t.lines, want);
    EXPECT_TRUE(t.pageStarts.empty());
    EXPECT_EQ(t.condensed, condensed);
    EXPECT_EQ(t.lineSpacing, condensed ? escp::kCondensedLineSpacing : escp::kNormalLineSpacing);
    EXPECT_EQ(t.widest(), 80u);
  }
}

}  // namespace
}  // namespace trp520
