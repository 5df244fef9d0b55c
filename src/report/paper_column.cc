#include "report/paper_column.h"

namespace trp520 {

void PaperColumn::advance(std::string_view text) {
  for (char c : text) {
    if (c == '\r' || c == '\f') col_ = 1;
    else if (c != '\n') ++col_;
  }
}

std::string PaperColumn::padTo(int col) const {
  std::string pad;
  if (col_ > col) {
    pad = "\r\n";
    pad.append(static_cast<std::size_t>(col > 1 ? col - 1 : 0), ' ');
  } else {
    pad.append(static_cast<std::size_t>(col - col_), ' ');
  }
  return pad;
}

}  // namespace trp520
