/*
 * Plays the adapter's part against a real TextScreen, with no terminal and with times made up by
 * the test: change the screen, ask the mirror what differs, report the draw, ask again. The cases
 * cover the cursor, the runs of changed cells, the too-small message and the wait between draws.
 */
#include "platform/screen_mirror.h"

#include <gtest/gtest.h>

#include "platform/terminal.h"

namespace trp520 {
namespace {

// After a draw the mirror holds until the screen's contents or cursor
// change; while the terminal is too small only the message counts.
TEST(ScreenMirror, HoldsUntilTheScreenOrItsCursorChanges) {
  TextScreen screen;
  ScreenMirror mirror;
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "nothing drawn yet";
  mirror.drawn(screen, 0);
  EXPECT_TRUE(mirror.mirrors(screen, false));
  screen.position(3, 0);
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "the cursor moved";
  mirror.drawn(screen, 0);
  screen.write("A");
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "a cell changed";
  mirror.drawn(screen, 0);

  EXPECT_FALSE(mirror.mirrors(screen, true)) << "too small, the message not up yet";
  mirror.drawnTooSmall();
  EXPECT_TRUE(mirror.mirrors(screen, true));
  // The stored version and cursor still match the screen here; the message flag alone makes the
  // answer false.
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "large again: the message covers the screen";
  EXPECT_TRUE(mirror.leaveTooSmall());
  EXPECT_FALSE(mirror.leaveTooSmall());
}

// What the mirror hands a terminal to draw: every cell the first time,
// then the runs of cells that differ from the last draw, none for a write
// of what the cells already hold.
TEST(ScreenMirror, ChangedRunsAreTheCellsThatDifferFromTheLastDraw) {
  auto all = [] {
    std::vector<CellRun> v;
    for (int r = 1; r <= 25; ++r) v.push_back({r, 1, 80});
    return v;
  };
  struct Case {
    const char* what;
    void (*change)(TextScreen&);
    std::vector<CellRun> runs;
  };
  const Case cases[] = {
      {"nothing", [](TextScreen&) {}, {}},
      {"the cursor alone", [](TextScreen& s) { s.position(7, 7); }, {}},
      {"a word", [](TextScreen& s) {
         s.position(1, 10);
         s.write("MENU");
       }, {{1, 10, 13}}},
      {"the same word again", [](TextScreen& s) {
         s.position(1, 10);
         s.write("MENU");
       }, {}},
      {"one letter of it", [](TextScreen& s) {
         // MENU becomes MANU, so only column 11 differs, although the row's neighbours belong to
         // the same word.
         s.position(1, 11);
         s.write("A");
       }, {{1, 11, 11}}},
      {"two cells apart", [](TextScreen& s) {
         s.setCell(5, 1, 'x');
         s.setCell(5, 3, 'y');
       }, {{5, 1, 1}, {5, 3, 3}}},
      {"a colour alone", [](TextScreen& s) {
         // The character stays x and only its colour differs. Going back to Normal keeps the later
         // cases from writing in reverse.
         s.setColour(Colour::Reverse);
         s.setCell(5, 1, 'x');
         s.setColour(Colour::Normal);
       }, {{5, 1, 1}}},
      {"a wrap into the next row", [](TextScreen& s) {
         // a and b fill columns 79 and 80, and c lands in column 1 of row 9. A run stays within
         // its row, so two are expected.
         s.position(8, 79);
         s.write("abc");
       }, {{8, 79, 80}, {9, 1, 1}}},
      {"a scroll", [](TextScreen& s) {
         // Ending the line on row 24 moves the rows above up by one: the word leaves row 1, x and
         // y go from row 5 to 4, ab from row 8 to 7. Cells left and cells reached both count as
         // changed.
         s.position(24, 1);
         s.endLine();
       }, {{1, 10, 13}, {4, 1, 1}, {4, 3, 3}, {5, 1, 1}, {5, 3, 3}, {7, 79, 80}, {8, 1, 1}, {8, 79, 80}, {9, 1, 1}}},
      {"the screen cleared", [](TextScreen& s) { s.clear(); }, {{4, 1, 1}, {4, 3, 3}, {7, 79, 80}, {8, 1, 1}}},
  };
  TextScreen screen;
  ScreenMirror mirror;
  EXPECT_EQ(mirror.changedRuns(screen), all()) << "nothing drawn yet";
  mirror.drawn(screen, 0);
  // The cases share one screen and one mirror, so their order matters: each expects the cells left
  // by those before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(screen);
    EXPECT_EQ(mirror.changedRuns(screen), c.runs);
    mirror.drawn(screen, 0);
    EXPECT_EQ(mirror.changedRuns(screen), std::vector<CellRun>{});
  }
  mirror.forget();
  EXPECT_EQ(mirror.changedRuns(screen), all()) << "forgotten";
  // Drawn again first, so that the full list below can come only from drawnTooSmall and not from
  // the earlier forget.
  mirror.drawn(screen, 0);
  mirror.drawnTooSmall();
  EXPECT_EQ(mirror.changedRuns(screen), all()) << "the message covered the screen";
}

TEST(ScreenMirror, DrawsAtMostEveryRepaintInterval) {
  TextScreen screen;
  ScreenMirror mirror;
  const std::int64_t t = 1'000'000, step = kRepaintInterval.count();
  mirror.drawn(screen, t);
  EXPECT_EQ(mirror.untilNextDraw(t).count(), step);
  // Written as a subtraction so that it stays exact when step does not divide by 4.
  EXPECT_EQ(mirror.untilNextDraw(t + step / 4).count(), step - step / 4);
  EXPECT_EQ(mirror.untilNextDraw(t + step).count(), 0);
  EXPECT_EQ(mirror.untilNextDraw(t + 10 * step).count(), 0);
}

TEST(ScreenMirror, TooSmallMessageSaysTheSize) {
  const auto lines = tooSmallMessage(72, 20);
  EXPECT_EQ(lines[0], "trp520 needs a terminal of at least 80x25 (now 72x20).");
  EXPECT_EQ(lines[1], "Enlarge the window to continue.");
}

}  // namespace
}  // namespace trp520
