// What a terminal adapter last put on the real screen, and when, so that
// a text screen is drawn only when it changed, only where it changed (the
// runs of cells that differ from the last draw), and at most every
// kRepaintInterval while the program only asks for refreshes (during a
// transfer the screen changes for every character; drawing must never
// slow the line). Also the message shown instead of the screens while
// the terminal or console is smaller than 80x25. Pure: the adapters do
// the drawing and give the time.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "codec/text_screen.h"

namespace trp520 {

// Columns first..last (inclusive, from 1) of one row.
struct CellRun {
  int row = 0, first = 0, last = 0;
  bool operator==(const CellRun&) const = default;
};

// The two lines shown while the terminal is cols x rows, too small.
std::array<std::string, 2> tooSmallMessage(int cols, int rows);

class ScreenMirror {
 public:
  // The cells that differ from the last draw, row by row, left to right;
  // every cell when nothing was drawn yet or after forget(). Only the
  // rows whose rowVersion moved are compared.
  std::vector<CellRun> changedRuns(const TextScreen& screen) const;
  // The real screen no longer shows what was drawn (it was cleared, or
  // resized): the next changedRuns gives every cell.
  void forget() { drawnAny_ = false; }
  // The text screen was drawn at `nowMicros` (at least its changedRuns).
  void drawn(const TextScreen& screen, std::int64_t nowMicros);
  // The too-small message was drawn in place of the screen.
  void drawnTooSmall() {
    showsTooSmall_ = true;
    drawnAny_ = false;
  }
  bool showsTooSmall() const { return showsTooSmall_; }
  // The terminal is large enough again: true when the message was up, so
  // the whole screen must be drawn anew.
  bool leaveTooSmall();
  // Whether the real screen shows what it should: the message while too
  // small, else exactly `screen` (its contents and cursor).
  bool mirrors(const TextScreen& screen, bool tooSmall) const;
  // How long a refresh must wait before it may draw again (0: now).
  std::chrono::microseconds untilNextDraw(std::int64_t nowMicros) const;

 private:
  std::uint64_t version_ = ~0ULL;
  bool drawnAny_ = false;
  std::array<std::array<Cell, TextScreen::kCols>, TextScreen::kRows> cells_{};
  std::array<std::uint64_t, TextScreen::kRows> rowVersions_{};
  int row_ = 0, col_ = 0;
  bool showsTooSmall_ = false;
  std::int64_t lastDrawMicros_ = 0;
};

}  // namespace trp520
