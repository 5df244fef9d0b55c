#include "console/prompts.h"

#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

TEST(Prompts, YesNoClassification) {
  struct Case { const char* answer; int defaultNo; int defaultYes; };
  const Case cases[] = {
      {"", 1, 0}, {"s", 0, 0}, {"S", 0, 0}, {"n", 1, 1}, {"N", 1, 1},
      {"sim", 2, 2}, {"Nao", 2, 2}, {" s", 2, 2}, {"x", 2, 2},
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
  EXPECT_EQ(confirmDataSaved(h.con, 12), 0);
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
  EXPECT_EQ(h.con.nameInput("> "), "\u00e3an\u00e7\u00e3o.dat");
  EXPECT_EQ(h.at(5, 10, 13), "> ?an\x87?o.dat ");
}

// Other answers take only what the screen shows: a character the code
// page lacks never puts its UTF-8 bytes into them.
TEST(LineInput, OtherAnswersHoldOnlyScreenCells) {
  Headless h;
  h.keys.typeText("a\u00e3\u00e9");
  h.keys.press(std::string(1, keys::kEnter));
  const std::string line = h.con.lineInput("> ");
  EXPECT_EQ(line.find('\xc3'), std::string::npos);
  EXPECT_EQ(line.find('\xa3'), std::string::npos);
  EXPECT_EQ(line.front(), 'a');
  EXPECT_EQ(line.back(), '\x82');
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
