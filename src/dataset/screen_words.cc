#include "dataset/screen_words.h"

#include "codec/cp437.h"

namespace trp520 {

std::string screenWords(std::string_view cells) {
  std::string out;
  bool blank = false;
  for (char c : cells) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return cp437::toUtf8(out);
}

}  // namespace trp520
