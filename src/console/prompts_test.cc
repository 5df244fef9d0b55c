#include "console/prompts.h"

#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(Prompts, YesNoClassification) {
  using enum ConfirmResult;
  struct Case { const char* answer; ConfirmResult defaultNo; ConfirmResult defaultYes; };
  const Case cases[] = {
      {"", No, Yes}, {"s", Yes, Yes}, {"S", Yes, Yes}, {"n", No, No}, {"N", No, No},
      {"sim", Other, Other}, {"Nao", Other, Other}, {" s", Other, Other}, {"x", Other, Other},
  };
  for (const auto& c : cases) {
    Headless a;
    a.keys.typeLine(c.answer);
    EXPECT_EQ(askYesNoDefaultNo(a.con), c.defaultNo) << c.answer;
    EXPECT_EQ(a.at(1, 1, 12), ", S ou [N]? ");
    Headless b;
    b.keys.typeLine(c.answer);
    EXPECT_EQ(askYesNoDefaultYes(b.con), c.defaultYes) << c.answer;
    EXPECT_EQ(b.at(1, 1, 12), ", [S] ou N? ");
  }
}

TEST(Prompts, ConfirmDataSavedWithPromptRow12) {
  Headless h;
  h.keys.typeLine("S");
  EXPECT_EQ(confirmDataSaved(h.con, 12), ConfirmResult::Yes);
  EXPECT_EQ(h.at(12, 22, 34), "(Dados da memoria foram gravados?)");
  EXPECT_EQ(h.at(10, 28, 24), "Tem certeza, S ou [N]? S");
}

TEST(Prompts, WaitOptionIgnoredTakesAnyKeyAndSwallowsIt) {
  Headless h;
  h.keys.pressScan(keys::kF1);
  h.keys.type("q");
  waitOptionIgnored(h.con);
  EXPECT_EQ(h.keys.beeps(), 1);
  EXPECT_EQ(h.at(23, 8, 73), std::string(kOptionIgnored.substr(0, 73)));
  EXPECT_EQ(h.at(24, 1, 1), " ");  // the 74th character wraps onto row 24
  EXPECT_EQ(h.keys.pending(), 1u);  // "q" is still there for the caller
}

TEST(LineInput, EditsInPlace) {
  Headless h;
  h.keys.type("abd");
  h.keys.pressScan(keys::kLeft);
  h.keys.type("c");                    // abcd
  h.keys.pressScan(keys::kHome);
  h.keys.pressScan(keys::kDel);        // bcd
  h.keys.pressScan(keys::kEnd);
  h.keys.press(std::string(1, keys::kBackspace));  // bc
  h.keys.type("\x82");                 // CP437 130 (e acute) is kept
  h.keys.press(std::string(1, keys::kEnter));
  h.con.at(5, 10);
  EXPECT_EQ(h.con.lineInput("> "), "bc\x82");
  EXPECT_EQ(h.at(5, 10, 6), "> bc\x82 ");
  EXPECT_EQ(h.con.row(), 6);
  EXPECT_EQ(h.con.col(), 1);
}

TEST(LineInput, EscClearsAndEmptyLineIsAnAnswer) {
  Headless h;
  h.keys.type("junk");
  h.keys.press(std::string(1, keys::kEsc));
  h.keys.press(std::string(1, keys::kEnter));
  EXPECT_EQ(h.con.lineInput("? "), "");
  EXPECT_EQ(h.at(1, 1, 6), "?     ");
}

// A file name keeps what the screen cannot show: each character is one
// cell (the placeholder where the code page has none) and edits as one.
TEST(LineInput, NameKeepsEveryTypedCharacter) {
  Headless h;
  h.keys.typeText("can\u00e7\u00e3o.daX");
  h.keys.press(std::string(1, keys::kBackspace));
  h.keys.type("t");
  h.keys.pressScan(keys::kHome);
  h.keys.typeText("\u00e3");
  h.keys.pressScan(keys::kDel);  // the a-tilde just typed stays; "c" goes
  h.keys.press(std::string(1, keys::kEnter));
  h.con.at(5, 10);
  EXPECT_EQ(h.con.lineInput("> ", Console::Uncoded::Keep), "\u00e3an\u00e7\u00e3o.dat");
  EXPECT_EQ(h.at(5, 10, 13), "> ?an\x87?o.dat ");
}

// Other answers take only what the screen shows: a character the code
// page lacks is refused with a beep and never puts its UTF-8 bytes into
// them.
TEST(LineInput, OtherAnswersHoldOnlyScreenCells) {
  Headless h;
  h.keys.typeText("a\u00e3\u00e9");
  h.keys.press(std::string(1, keys::kEnter));
  const std::string line = h.con.lineInput("> ");
  EXPECT_EQ(line.find('\xc3'), std::string::npos);
  EXPECT_EQ(line.find('\xa3'), std::string::npos);
  EXPECT_EQ(line.front(), 'a');
  EXPECT_EQ(line.back(), '\x82');
  EXPECT_EQ(h.keys.beeps(), 1);
}

// The echo of `len` characters typed from (row, col), read back from the
// screen after `scroll` rows went up.
std::string echoOnScreen(const Headless& h, int row, int col, int len, int scroll) {
  std::string s;
  for (int i = 0; i < len; ++i) {
    const int off = col - 1 + i;
    s += h.at(row - scroll + off / 80, off % 80 + 1, 1);
  }
  return s;
}

// A long answer wraps and scrolls like any other output on rows 1-24 and
// is kept exactly as typed, wherever the prompt leaves the cursor.
TEST(LineInput, LongAnswerWrapsAndScrolls) {
  // `scroll` counts the rows that went up, the line end after Enter on
  // row 24 included.
  struct Case { int row, col, len, scroll; };
  const Case cases[] = {
      {24, 53, 60, 2},   // the save prompt after a long listing
      {24, 53, 255, 4},
      {23, 66, 100, 2},  // the file-name prompt
      {22, 1, 255, 2},
      {24, 80, 1, 2},    // the cursor after the character needs the next row
  };
  for (const Case& c : cases) {
    Headless h;
    h.con.writeAt(5, 1, "row five");
    std::string typed;
    for (int i = 0; i < c.len; ++i) typed += static_cast<char>('a' + i % 26);
    h.keys.typeLine(typed);
    h.con.at(c.row, c.col);
    EXPECT_EQ(h.con.lineInput(""), typed) << c.row << "," << c.col << " " << c.len;
    EXPECT_EQ(echoOnScreen(h, c.row, c.col, c.len, c.scroll), typed) << c.row << "," << c.col;
    EXPECT_EQ(h.at(5 - c.scroll, 1, 8), "row five") << c.row << "," << c.col;
    EXPECT_EQ(h.keys.beeps(), 0);
  }
}

TEST(LineInput, EditingAcrossTheWrap) {
  Headless h;
  h.con.at(24, 71);
  h.keys.type("0123456789abcdefghij");  // the 11th goes to row 24 after a scroll
  for (int i = 0; i < 12; ++i) h.keys.pressScan(keys::kLeft);  // before "8", back on row 23
  h.keys.type("X");
  h.keys.press(std::string(1, keys::kBackspace));
  h.keys.press(std::string(1, keys::kBackspace));  // "7" goes
  h.keys.pressScan(keys::kDel);                     // "8" goes: the rest moves back over the wrap
  h.keys.pressScan(keys::kEnd);
  h.keys.type("Z");
  h.keys.press(std::string(1, keys::kEnter));
  EXPECT_EQ(h.con.lineInput(""), "01234569abcdefghijZ");
  // Up once for the 20th character, once more for the line end.
  EXPECT_EQ(h.at(22, 71, 10), "01234569ab");
  EXPECT_EQ(h.at(23, 1, 10), "cdefghijZ ");
  EXPECT_EQ(h.con.row(), 24);
  EXPECT_EQ(h.con.col(), 1);
}

TEST(LineInput, Row25EndsAtColumn80) {
  Headless h;
  h.con.at(25, 75);
  h.keys.typeLine("abcdefg");
  EXPECT_EQ(h.con.lineInput(""), "abcde");
  EXPECT_EQ(h.keys.beeps(), 2);
  EXPECT_EQ(h.at(25, 75, 5), "abcde");
}

// A key that the line editing does not use beeps and types nothing,
// whatever key it is.
TEST(LineInput, KeysItDoesNotUseBeep) {
  const std::string keysToTry[] = {
      keys::extended(keys::kF11), keys::extended(141) /* Ctrl+Up */, keys::kUnknownKey,
      keys::extended(keys::kIns), keys::extended(keys::kF1), keys::extended(keys::kShiftTab),
      "\t", "\x01" /* Ctrl+A */, keys::typedKey(U'\u00E3'), keys::typedKey(U'\u20AC'),
  };
  for (const std::string& k : keysToTry) {
    Headless h;
    h.keys.type("ab");
    h.keys.press(k);
    h.keys.typeLine("c");
    EXPECT_EQ(h.con.lineInput("? "), "abc") << ::testing::PrintToString(k);
    EXPECT_EQ(h.keys.beeps(), 1) << ::testing::PrintToString(k);
  }
}

TEST(ItemInput, OneItemPerLine) {
  struct Case { const char* line; bool ok; const char* item; };
  const Case cases[] = {
      {"  450.5  ", true, "450.5"}, {"450,5", false, ""}, {"\"a,b\"", true, "a,b"},
      {"\"a\",b", false, ""}, {"", true, ""}, {"  \"x y\"  ", true, "x y"}, {"\"open", true, "open"},
  };
  for (const auto& c : cases) {
    auto item = parseItem(c.line);
    EXPECT_EQ(item.has_value(), c.ok) << c.line;
    if (item) {
      EXPECT_EQ(*item, c.item) << c.line;
    }
  }
}

TEST(ItemInput, RedoFromStartAsksAgain) {
  Headless h;
  h.keys.typeLine("450,5");
  h.keys.typeLine(" 450.5 ");
  h.con.at(3, 27);
  EXPECT_EQ(h.con.itemInput("? "), "450.5");
  EXPECT_EQ(h.rowTrimmed(4), "Redo from start");
  EXPECT_EQ(h.at(5, 1, 9), "?  450.5 ");
}

}  // namespace
}  // namespace trp520
