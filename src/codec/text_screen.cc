/*
 * Keeps a grid of cells, a cursor and a current colour, with counters that tell a mirror what
 * changed. Text goes through putChar cell by cell, and nextRow decides whether a full or ended
 * line moves down, scrolls or stays. Cell changes raise the overall counter and that of each row
 * concerned.
 */
#include "codec/text_screen.h"

#include <algorithm>

namespace trp520 {

void TextScreen::clear() {
  for (auto& r : cells_) r.fill(Cell{' ', Colour::Normal});
  row_ = 1;
  col_ = 1;
  colour_ = Colour::Normal;
  touch(0);
}

void TextScreen::touch(int row) {
  ++version_;
  if (row == 0) {
    for (auto& v : rowVersions_) ++v;
  } else {
    ++rowVersions_[row - 1];
  }
}

void TextScreen::position(int row, int col) {
  // Zero or less keeps the current value; anything too large stops at the edge, so 30 gives row
  // 25.
  if (row > 0) row_ = std::clamp(row, 1, kRows);
  if (col > 0) col_ = std::clamp(col, 1, kCols);
}

void TextScreen::scrollUp() {
  // Copying from the top down reads each row before it is overwritten.
  for (int r = 1; r < 24; ++r) cells_[r - 1] = cells_[r];
  cells_[23].fill(Cell{' ', Colour::Normal});
  ++version_;
  for (int r = 0; r < 24; ++r) ++rowVersions_[r];
}

void TextScreen::nextRow() {
  col_ = 1;
  if (row_ < 24) {
    ++row_;
  } else if (row_ == 24) {
    scrollUp();
  } else {
    // Row 25 is outside the scrolling area; a line end there stays on it
    // rather than pulling the status row into the scroll.
    row_ = 25;
  }
}

void TextScreen::setCell(int row, int col, std::uint8_t ch) {
  row = std::clamp(row, 1, kRows);
  cells_[row - 1][std::clamp(col, 1, kCols) - 1] = Cell{ch, colour_};
  touch(row);
}

void TextScreen::restoreCells(const TextScreen& earlier) {
  // Only the cells are copied: the counters must keep rising, or a mirror could miss the change.
  cells_ = earlier.cells_;
  touch(0);
}

void TextScreen::putChar(std::uint8_t ch) {
  cells_[row_ - 1][col_ - 1] = Cell{ch, colour_};
  touch(row_);
  if (col_ == kCols) {
    nextRow();
  } else {
    ++col_;
  }
}

void TextScreen::write(std::string_view text) {
  for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void TextScreen::endLine() {
  nextRow();
  // Without a scroll no cell has changed, so only the overall counter rises.
  ++version_;
}

void TextScreen::writeAtColumn(int col, std::string_view text) {
  col = std::clamp(col, 1, kCols);
  if (col_ > col) nextRow();
  col_ = col;
  write(text);
}

std::string TextScreen::text(int row, int from, int to) const {
  std::string s;
  for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(cells_[row - 1][c - 1].ch));
  return s;
}

}  // namespace trp520
