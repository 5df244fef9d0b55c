/*
 * Drives a ScreenMirror with times given by hand and a bare TextScreen, without a terminal, to
 * check when a redraw is due, how long a refresh waits and what the too-small message says. Each
 * test builds its own objects, but the steps of the first build on one another.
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
  // The mirror starts at version ~0, which a new screen must not have.
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "nothing drawn yet";
  mirror.drawn(screen, 0);
  EXPECT_TRUE(mirror.mirrors(screen, false));
  screen.position(3, 0);
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "the cursor moved";
  mirror.drawn(screen, 0);
  screen.write("A");
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "a cell changed";
  // Drawn once more, so that the checks below turn on the message alone and not on a stale
  // version.
  mirror.drawn(screen, 0);

  EXPECT_FALSE(mirror.mirrors(screen, true)) << "too small, the message not up yet";
  mirror.drawnTooSmall();
  EXPECT_TRUE(mirror.mirrors(screen, true));
  EXPECT_FALSE(mirror.mirrors(screen, false)) << "large again: the message covers the screen";
  EXPECT_TRUE(mirror.leaveTooSmall());
  EXPECT_FALSE(mirror.leaveTooSmall());
}

TEST(ScreenMirror, DrawsAtMostEveryRepaintInterval) {
  TextScreen screen;
  ScreenMirror mirror;
  const std::int64_t t = 1'000'000, step = kRepaintInterval.count();
  mirror.drawn(screen, t);
  EXPECT_EQ(mirror.untilNextDraw(t).count(), step);
  EXPECT_EQ(mirror.untilNextDraw(t + step / 4).count(), step - step / 4);
  // Exactly at the due time the wait is already 0.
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
