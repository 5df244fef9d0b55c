#include "console/field_navigator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "codec/keys.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

using testing::Headless;

constexpr int kRow = 12;  // the row of the current field in these tests

NavigatorState fieldFiveOfSeven() {
  NavigatorState nav;
  nav.currentField = 5;
  nav.lastField = 7;
  return nav;
}

TEST(ReadNavKey, FoldsKeysAndMovesTheArrow) {
  using A = NavAction;
  using K = NavKey;
  struct Case {
    std::string key;
    NavAction action;
    NavKey lastKey;
    int fieldAfter;
    bool arrowErased;
  };
  const std::vector<Case> cases = {
      {"S", A::Previous, K::Up, 4, true},          {"s", A::Previous, K::Up, 4, true},
      {keys::kUpKey, A::Previous, K::Up, 4, true}, {"D", A::NextField, K::Down, 6, true},
      {"d", A::NextField, K::Down, 6, true},       {keys::kDownKey, A::NextField, K::Down, 6, true},
      {"P", A::NextScreen, K::NextScreen, 5, true}, {"p", A::NextScreen, K::NextScreen, 5, true},
      {"M", A::MainMenu, K::MainMenu, 5, false},   {"m", A::MainMenu, K::MainMenu, 5, false},
      {"T", A::Change, K::Change, 5, false},       {"t", A::Change, K::Change, 5, false},
      {"I", A::LetterI, K::LetterI, 5, false},     {"i", A::LetterI, K::LetterI, 5, false},
      {"R", A::LetterR, K::LetterR, 5, false},     {"r", A::LetterR, K::LetterR, 5, false},
      {"C", A::LetterC, K::LetterC, 5, false},     {"c", A::LetterC, K::LetterC, 5, false},
  };
  for (const auto& c : cases) {
    Headless h;
    NavigatorState nav = fieldFiveOfSeven();
    h.keys.press(c.key);
    h.con.at(kRow, 1);
    const NavAction action = readNavKey(h.con, nav);
    const std::string shown = keys::isExtended(c.key) ? "scan " + std::to_string(keys::scanCode(c.key)) : c.key;
    EXPECT_EQ(action, c.action) << shown;
    EXPECT_EQ(nav.navAction, c.action) << shown;
    EXPECT_EQ(nav.lastKey, c.lastKey) << shown;
    EXPECT_EQ(nav.currentField, c.fieldAfter) << shown;
    EXPECT_EQ(h.at(kRow, 1, 2), c.arrowErased ? "  " : "->") << shown;
    EXPECT_EQ(h.keys.beeps(), 0) << shown;
  }
}

TEST(ReadNavKey, WrapsAroundTheRing) {
  struct Case { int field; const char* key; int fieldAfter; };
  const Case cases[] = {
      {3, "S", 7}, {7, "D", 3}, {4, "S", 3}, {6, "D", 7},
  };
  for (const auto& c : cases) {
    Headless h;
    NavigatorState nav;
    nav.lastField = 7;
    nav.currentField = c.field;
    h.keys.type(c.key);
    h.con.at(kRow, 1);
    readNavKey(h.con, nav);
    EXPECT_EQ(nav.currentField, c.fieldAfter) << c.field << c.key;
  }
}

// Screen changes made by one readNavKey that ends on "T": only the arrow.
std::uint64_t changesUntilT(const std::vector<std::string>& before, int* beeps) {
  Headless h;
  NavigatorState nav = fieldFiveOfSeven();
  for (const auto& k : before) h.keys.press(k);
  h.keys.type("T");
  h.con.at(kRow, 1);
  const std::uint64_t v0 = h.screen.version();
  EXPECT_EQ(readNavKey(h.con, nav), NavAction::Change);
  EXPECT_EQ(h.at(kRow, 1, 2), "->");
  EXPECT_EQ(nav.currentField, 5);
  *beeps = h.keys.beeps();
  return h.screen.version() - v0;
}

TEST(ReadNavKey, UnknownKeysBeepAndKeepTheArrow) {
  int beeps = 0;
  const std::uint64_t arrowOnce = changesUntilT({}, &beeps);
  ASSERT_GT(arrowOnce, 0u);
  EXPECT_EQ(beeps, 0);

  const std::vector<std::string> unknown = {
      std::string(1, keys::kEnter), "5", "0", keys::extended(keys::kLeft), keys::extended(keys::kRight),
      keys::extended(keys::kF1), "x", "E", " ", std::string(1, keys::kEsc),
      // Keys the PC key table lacks, as the terminal hands them over.
      keys::extended(keys::kF11), keys::extended(keys::kShiftTab), keys::extended(141), keys::kUnknownKey,
      keys::typedKey(U'\u00E3'), keys::typedKey(U'\u0153')};
  for (const auto& k : unknown) {
    // The arrow is drawn once: the unknown key neither erases nor redraws it.
    EXPECT_EQ(changesUntilT({k}, &beeps), arrowOnce) << static_cast<int>(k.back());
    EXPECT_EQ(beeps, 1) << static_cast<int>(k.back());
  }
  EXPECT_EQ(changesUntilT(unknown, &beeps), arrowOnce);
  EXPECT_EQ(beeps, static_cast<int>(unknown.size()));
}

TEST(ReadNavKey, StopMarkerRedrawsTheArrowWithoutABeep) {
  for (const char* z : {"Z", "z"}) {
    int beeps = 0;
    const std::uint64_t once = changesUntilT({}, &beeps);
    EXPECT_EQ(changesUntilT({z}, &beeps), 2 * once) << z;
    EXPECT_EQ(beeps, 0) << z;
    EXPECT_EQ(changesUntilT({z, z}, &beeps), 3 * once) << z;
  }
}

TEST(ReadNavKey, ArrowStaysOnItsOwnRow) {
  Headless h;
  NavigatorState nav = fieldFiveOfSeven();
  h.con.writeAt(kRow, 4, "Pre-scaler:");
  h.keys.type("xM");
  h.con.at(kRow, 1);
  EXPECT_EQ(readNavKey(h.con, nav), NavAction::MainMenu);
  EXPECT_EQ(h.rowTrimmed(kRow), "-> Pre-scaler:");
  EXPECT_EQ(h.rowTrimmed(kRow - 1), "");
  EXPECT_EQ(h.rowTrimmed(kRow + 1), "");
}

// A screen of fields 3..9 in which only some fields can be edited, driven
// the way the field screens drive the navigator. Returns the field the
// arrow stops on after the keys.
struct RingDriver {
  Headless h;
  NavigatorState nav;
  std::set<int> editable;
  std::vector<int> visited;  // every field that was current, in order

  explicit RingDriver(std::set<int> e) : editable(std::move(e)) {
    nav.lastField = 9;
    nav.currentField = 3;
  }
  int rowOf(int field) const { return 2 * field; }

  // Moves from the current (editable) field with one key; returns where the
  // cursor waits next and the action that made it stop there.
  int press(const std::string& key) {
    h.keys.press(key);
    h.keys.type("T");  // stops the driver on the field where it waits
    h.con.at(rowOf(nav.currentField), 1);
    NavAction action = readNavKey(h.con, nav);
    while (action == NavAction::Previous || action == NavAction::NextField) {
      visited.push_back(nav.currentField);
      if (editable.count(nav.currentField)) nav.lastKey = NavKey::Stop;
      h.con.at(rowOf(nav.currentField), 1);
      action = replayNavKey(h.con, nav);
    }
    EXPECT_EQ(action, NavAction::Change);
    return nav.currentField;
  }
};

TEST(ReplayNavKey, CrossesARunOfFieldsThatDoNotApply) {
  RingDriver d({3, 7});
  EXPECT_EQ(d.press("D"), 7);
  EXPECT_EQ(d.visited, (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(d.h.at(d.rowOf(7), 1, 2), "->");
  for (int f : {3, 4, 5, 6}) EXPECT_EQ(d.h.at(d.rowOf(f), 1, 2), "  ") << f;

  d.visited.clear();
  EXPECT_EQ(d.press(keys::kDownKey), 3);  // 8 and 9 are passed over, then the wrap
  EXPECT_EQ(d.visited, (std::vector<int>{8, 9, 3}));

  d.visited.clear();
  EXPECT_EQ(d.press("s"), 7);  // backwards over the wrap and 9, 8
  EXPECT_EQ(d.visited, (std::vector<int>{9, 8, 7}));

  d.visited.clear();
  EXPECT_EQ(d.press(keys::kUpKey), 3);
  EXPECT_EQ(d.visited, (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(d.h.keys.beeps(), 0);
}

TEST(ReplayNavKey, StopMarkerOrNothingYetReadsAKey) {
  for (NavKey last : {NavKey::Stop, NavKey::None}) {
    Headless h;
    NavigatorState nav = fieldFiveOfSeven();
    nav.lastKey = last;
    h.keys.type("d");
    h.con.at(kRow, 1);
    EXPECT_EQ(replayNavKey(h.con, nav), NavAction::NextField) << static_cast<int>(last);
    EXPECT_EQ(nav.currentField, 6);
    EXPECT_EQ(h.keys.beeps(), 0);
    EXPECT_TRUE(h.keys.empty());
  }
}

TEST(ReplayNavKey, RepeatsTheLastKeyWithoutReading) {
  using A = NavAction;
  using K = NavKey;
  struct Case { const char* what; NavKey last; NavAction action; int fieldAfter; };
  const Case cases[] = {{"S", K::Up, A::Previous, 4},         {"D", K::Down, A::NextField, 6},
                        {"P", K::NextScreen, A::NextScreen, 5}, {"M", K::MainMenu, A::MainMenu, 5},
                        {"T", K::Change, A::Change, 5},       {"C", K::LetterC, A::LetterC, 5}};
  for (const auto& c : cases) {
    Headless h;
    NavigatorState nav = fieldFiveOfSeven();
    nav.lastKey = c.last;
    h.con.at(kRow, 1);
    EXPECT_EQ(replayNavKey(h.con, nav), c.action) << c.what;  // no key scripted: none is read
    EXPECT_EQ(nav.currentField, c.fieldAfter) << c.what;
  }
}

TEST(KeyLegend, PiecesAndColours) {
  Headless h;
  h.con.at(5, 5);
  drawKeyLegend(h.con);
  const std::string cursorRow = std::string("(") + char(24) + " S)(" + char(25) + " D) Cursor";
  EXPECT_EQ(h.at(10, 60, 17), cursorRow);
  EXPECT_EQ(h.at(12, 60, 7), "(T)roca");
  EXPECT_EQ(h.at(20, 60, 15), "(P)roxima Tela ");
  EXPECT_EQ(h.at(22, 60, 16), "(M)enu Principal");
  for (int r : {10, 12, 20, 22}) EXPECT_EQ(h.at(r, 1, 59), std::string(59, ' ')) << r;

  // Colour per column: B for 15 on 0, N for 7 on 0.
  auto colours = [&](int row, int len) {
    std::string s;
    for (int c = 60; c < 60 + len; ++c) s += h.colourAt(row, c) == Colour::Bright ? 'B' : 'N';
    return s;
  };
  EXPECT_EQ(colours(10, 17), "NBBBNNBBBNNNNNNNN");
  EXPECT_EQ(colours(12, 7), "NBNNNNN");
  EXPECT_EQ(colours(20, 15), "NBNNNNNNNNNNNNN");
  EXPECT_EQ(colours(22, 16), "NBNNNNNNNNNNNNNN");
  EXPECT_EQ(h.screen.colour(), Colour::Normal);
  // Each line is ended: the cursor is on the row after the last one.
  EXPECT_EQ(h.screen.row(), 23);
  EXPECT_EQ(h.screen.col(), 1);
}

}  // namespace
}  // namespace trp520
