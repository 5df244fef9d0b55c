// The 80x25 text screen the program draws on. It is the single source of
// truth for what the user sees; a terminal adapter only mirrors it.
//
// Cells hold code page 437 character codes and one of the four colour
// pairs. Rows and columns count from 1. Writing into column 80 moves the
// cursor to column 1 of the next row; a line end or a wrap on row 24
// scrolls rows 1..24 up by one (rows 2..24 move up, row 1 goes and row 24
// comes back blank), and row 25 can only be reached by positioning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trp520 {

enum class Colour : std::uint8_t {
  Normal,     // 7 on 0
  Bright,     // 15 on 0: key letters and labels
  Blink,      // 31 on 0: warnings and progress notes
  Reverse,    // 0 on 7: the model banner
};

struct Cell {
  std::uint8_t ch = ' ';
  Colour colour = Colour::Normal;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  TextScreen() { clear(); }

  void clear();
  // Either argument may be 0 to keep the cursor's row or column.
  void position(int row, int col);
  // Writes CP437 bytes at the cursor in the current colour.
  void write(std::string_view text);
  void putChar(std::uint8_t ch);
  // Cursor to column 1 of the next row (scrolls on row 24).
  void endLine();
  // Tab stop: forward on the same row, or that column of the next row
  // when the cursor is already past it.
  void writeAtColumn(int col, std::string_view text);
  // One cell in the current colour; the cursor stays and nothing scrolls.
  void setCell(int row, int col, std::uint8_t ch);
  // Rows 2..24 move up by one and row 24 is blanked; the cursor stays.
  void scrollUp();
  // Every cell as it is in `earlier` (a copy taken before); the cursor
  // and the colour stay.
  void restoreCells(const TextScreen& earlier);
  void setColour(Colour c) { colour_ = c; }
  Colour colour() const { return colour_; }

  int row() const { return row_; }
  int col() const { return col_; }
  const Cell& cell(int row, int col) const { return cells_[row - 1][col - 1]; }
  // The text of a row (CP437 bytes), columns from..to inclusive.
  std::string text(int row, int from = 1, int to = kCols) const;
  // Bumped on every change, so a mirror knows when to repaint.
  std::uint64_t version() const { return version_; }
  // Bumped on every change of a cell of `row`, so a mirror compares only
  // the rows that may differ from what it last drew.
  std::uint64_t rowVersion(int row) const { return rowVersions_[row - 1]; }

 private:
  void nextRow();
  // A cell of row `row` changed (every cell when row is 0).
  void touch(int row);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  std::array<std::uint64_t, kRows> rowVersions_{};
  int row_ = 1;
  int col_ = 1;
  Colour colour_ = Colour::Normal;
  std::uint64_t version_ = 0;
};

}  // namespace trp520
