/*
 * Works out what to repaint by comparing the text screen with a copy of the last draw. An adapter
 * asks changedRuns, paints those cells, then reports through drawn, which renews the copy, the
 * cursor and the time. mirrors and untilNextDraw answer from that stored state.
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

std::vector<CellRun> ScreenMirror::changedRuns(const TextScreen& screen) const {
  std::vector<CellRun> runs;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    if (!drawnAny_) {
      runs.push_back({r, 1, TextScreen::kCols});
      continue;
    }
    if (screen.rowVersion(r) == rowVersions_[r - 1]) continue;
    const auto& was = cells_[r - 1];
    for (int c = 1; c <= TextScreen::kCols; ++c) {
      if (screen.cell(r, c) == was[c - 1]) continue;
      // was counts from 0, so was[last] is column last + 1. When columns 10 to 13 differ, last
      // climbs from 10 to 13, one run {r, 10, 13} is added and the search resumes at 14.
      int last = c;
      while (last < TextScreen::kCols && !(screen.cell(r, last + 1) == was[last])) ++last;
      runs.push_back({r, c, last});
      c = last;
    }
  }
  return runs;
}

void ScreenMirror::drawn(const TextScreen& screen, std::int64_t nowMicros) {
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    // Before the first draw the stored versions are only zeros, so a match would prove nothing
    // about cells_.
    if (drawnAny_ && screen.rowVersion(r) == rowVersions_[r - 1]) continue;
    rowVersions_[r - 1] = screen.rowVersion(r);
    for (int c = 1; c <= TextScreen::kCols; ++c) cells_[r - 1][c - 1] = screen.cell(r, c);
  }
  drawnAny_ = true;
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
  return !showsTooSmall_ && screen.version() == version_ && screen.row() == row_ && screen.col() == col_;
}

std::chrono::microseconds ScreenMirror::untilNextDraw(std::int64_t nowMicros) const {
  const std::int64_t due = lastDrawMicros_ + kRepaintInterval.count() - nowMicros;
  return std::chrono::microseconds(due > 0 ? due : 0);
}

}  // namespace trp520
