#include "dataset/screen_words.h"

#include <algorithm>

#include "codec/cp437.h"

namespace trp520 {

std::string screenWords(std::string_view cells) {
  std::string out;
  // A word at a time, each after one blank but the first.
  for (std::size_t start = cells.find_first_not_of(' '); start != std::string_view::npos;
       start = cells.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(cells.find(' ', start), cells.size());
    if (!out.empty()) out += ' ';
    cp437::appendUtf8(out, cells.substr(start, end - start));
    start = end;
  }
  return out;
}

}  // namespace trp520
