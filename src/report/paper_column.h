// The column a printer's paper is at as text goes to it, so that "at
// column N" works on paper as on the screen: CR and FF go back to the left
// margin, LF keeps the column, anything else takes one place. Printer
// control bytes take no room and are not counted.
#pragma once

#include <string>
#include <string_view>

namespace trp520 {

class PaperColumn {
 public:
  void advance(std::string_view text);
  // The blanks that bring the paper to column `col` (1-based) on this
  // line; when it is already past it, a line end first, then blanks.
  std::string padTo(int col) const;
  // The column (1-based) the next character will be printed in.
  int column() const { return col_; }

 private:
  int col_ = 1;
};

}  // namespace trp520
