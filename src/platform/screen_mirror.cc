/*
 * Remembers the version and cursor of the screen last drawn, so that an adapter can ask mirrors()
 * whether to draw and untilNextDraw() how soon.
 */
#include "platform/screen_mirror.h"

#include <cstdio>

#include "platform/terminal.h"

namespace trp520 {

std::array<std::string, 2> tooSmallMessage(int cols, int rows) {
  char msg[160];
  std::snprintf(msg, sizeof msg, "trp520 needs a terminal of at least 80x25 (now %dx%d).", cols, rows);
  return {msg, "Enlarge the window to continue."};
}

void ScreenMirror::drawn(const TextScreen& screen, std::int64_t nowMicros) {
  version_ = screen.version();
  row_ = screen.row();
  col_ = screen.col();
  lastDrawMicros_ = nowMicros;
}

bool ScreenMirror::leaveTooSmall() {
  const bool was = showsTooSmall_;
  showsTooSmall_ = false;
  return was;
}

bool ScreenMirror::mirrors(const TextScreen& screen, bool tooSmall) const {
  if (tooSmall) return showsTooSmall_;
  // While the message covers the screen, an equal version proves nothing.
  return !showsTooSmall_ && screen.version() == version_ && screen.row() == row_ && screen.col() == col_;
}

std::chrono::microseconds ScreenMirror::untilNextDraw(std::int64_t nowMicros) const {
  // A draw at 1000 and a call at 1300 leave the interval less 300; once past due the wait is 0.
  const std::int64_t due = lastDrawMicros_ + kRepaintInterval.count() - nowMicros;
  return std::chrono::microseconds(due > 0 ? due : 0);
}

}  // namespace trp520
