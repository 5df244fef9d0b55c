/*
 * Exercises the screen through its public calls and reads back cells, text and cursor. The cases
 * centre on the edges where movement changes: column 80, row 24, row 25 and a tab stop already
 * passed.
 */
#include "codec/text_screen.h"

#include <gtest/gtest.h>

namespace trp520 {
namespace {

TEST(TextScreen, WritingIntoColumn80WrapsToTheNextRow) {
  TextScreen s;
  // Two characters from column 79 fill the row exactly, so the wrap comes at once, without a
  // third.
  s.position(3, 79);
  s.write("ab");
  EXPECT_EQ(s.text(3, 79, 80), "ab");
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(s.col(), 1);
}

TEST(TextScreen, Row24ScrollsRows1To24) {
  TextScreen s;
  s.position(1, 1);
  s.write("top");
  s.position(2, 1);
  s.write("second");
  s.position(24, 1);
  s.write("bottom");
  s.position(25, 1);
  s.write("status");
  // Column 10 shows that a line end scrolls from anywhere in row 24.
  s.position(24, 10);
  s.endLine();
  EXPECT_EQ(s.text(1, 1, 6), "second");
  EXPECT_EQ(s.text(23, 1, 6), "bottom");
  EXPECT_EQ(s.text(24, 1, 6), "      ");
  EXPECT_EQ(s.text(25, 1, 6), "status");  // row 25 never scrolls
  EXPECT_EQ(s.row(), 24);
  // A wrap on row 24 scrolls too.
  s.position(24, 80);
  // The "x" fills column 80 and is scrolled up to row 23 before "y" lands at the start of row 24.
  s.write("xy");
  EXPECT_EQ(s.text(23, 80, 80), "x");
  EXPECT_EQ(s.text(24, 1, 1), "y");
}

TEST(TextScreen, WriteAtColumnIsATabStop) {
  TextScreen s;
  s.position(5, 10);
  s.writeAtColumn(20, "a");  // forward on the same row
  EXPECT_EQ(s.row(), 5);
  EXPECT_EQ(s.text(5, 20, 20), "a");
  // The cursor stands at column 21 after the "a".
  s.writeAtColumn(15, "b");  // already past: next row
  EXPECT_EQ(s.text(6, 15, 15), "b");
  s.position(6, 30);
  s.writeAtColumn(30, "c");  // at the column: stays
  EXPECT_EQ(s.text(6, 30, 30), "c");
}

TEST(TextScreen, ClearBlanksInNormalColoursAndHomes) {
  TextScreen s;
  // Colour, cursor and a cell are all moved off their defaults first, so each check can fail.
  s.setColour(Colour::Blink);
  s.position(10, 10);
  s.write("x");
  s.clear();
  EXPECT_EQ(s.cell(10, 10), (Cell{' ', Colour::Normal}));
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 1);
  EXPECT_EQ(s.colour(), Colour::Normal);
}

TEST(TextScreen, ColourStaysWithTheCell) {
  TextScreen s;
  s.setColour(Colour::Reverse);
  s.write("ab");
  s.setColour(Colour::Normal);
  s.write("c");
  EXPECT_EQ(s.cell(1, 2).colour, Colour::Reverse);
  EXPECT_EQ(s.cell(1, 3).colour, Colour::Normal);
}

}  // namespace
}  // namespace trp520
