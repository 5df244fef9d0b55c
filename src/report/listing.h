// The listing of a data set, the one "P" prints and trp520 show and
// trp520 print write: the title, the file name with the date and time of
// the data set, the comment, one line per radio parameter and one line per
// channel in use, every value in its printer form from the field model.
//
// The listing is bytes in pieces, each what a printer takes in one write,
// so a piece the printer refuses can be left out and the rest printed. Its
// line ends are CR LF, the last page ends with a form feed, and a comment
// that starts with "%" frames it with the condensed-print control bytes.
// Pure: where the pieces go is the caller's (a printer, a spooler, a
// terminal).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/data_set.h"

namespace trp520 {

struct ListingPiece {
  enum class Kind {
    Text,     // takes room on the paper
    Control,  // printer control bytes (ESC/P): they print nothing
  } kind = Kind::Text;
  std::string bytes;  // code page 437
};

// REQUIRES: `data` accepted (dataset/loading.h). `fileName` is the name
// the data set goes by, as typed (UTF-8; printed in code page 437).
std::vector<ListingPiece> listing(const DataSetState& data, std::string_view fileName);

// The same pieces, in the same order, each handed to `take` as it is made
// (the bytes last only for the call): for a caller that passes them on at
// once and need not hold the listing whole.
using ListingPieceTaker = std::function<void(ListingPiece::Kind kind, std::string_view bytes)>;
void writeListing(const DataSetState& data, std::string_view fileName, const ListingPieceTaker& take);

}  // namespace trp520
