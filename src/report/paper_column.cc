/*
 * Follows printed text to keep the column that padTo measures from; padTo does not move it, so its
 * blanks must go through advance as well.
 */
#include "report/paper_column.h"

#include <algorithm>

namespace trp520 {

void PaperColumn::advance(std::string_view text) {
  const auto moves = [](char c) { return c == '\r' || c == '\f' || c == '\n'; };
  // Most text moves no line: one place a character.
  if (std::none_of(text.begin(), text.end(), moves)) {
    col_ += static_cast<int>(text.size());
    return;
  }
  for (char c : text) {
    if (c == '\r' || c == '\f') col_ = 1;
    else if (c != '\n') ++col_;
  }
}

std::string PaperColumn::padTo(int col) const {
  std::string pad;
  // For column 48: from 60, a line end and 47 blanks; from 10, 38 blanks; from 48, nothing.
  if (col_ > col) {
    pad = "\r\n";
    pad.append(static_cast<std::size_t>(col > 1 ? col - 1 : 0), ' ');
  } else {
    pad.append(static_cast<std::size_t>(col - col_), ' ');
  }
  return pad;
}

}  // namespace trp520
