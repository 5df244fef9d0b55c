/*
 * Reduces blank-padded screen cells and typed input to words with single blanks between them.
 * foldedWords works on the result of tidyWords, so it only has to fold letters.
 */
#include "dataset/screen_words.h"

#include <algorithm>

#include "codec/cp437.h"

namespace trp520 {

std::string screenWords(std::string_view cells) {
  std::string out;
  // A word at a time, each after one blank but the first.
  for (std::size_t start = cells.find_first_not_of(' '); start != std::string_view::npos;
       start = cells.find_first_not_of(' ', start)) {
    // The last word may have no blank after it: min turns npos into the size.
    const std::size_t end = std::min(cells.find(' ', start), cells.size());
    if (!out.empty()) out += ' ';
    cp437::appendUtf8(out, cells.substr(start, end - start));
    start = end;
  }
  return out;
}

std::string tidyWords(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    // A blank is written only once another character follows, so trailing ones are dropped.
    if (blank && !t.empty()) t += ' ';
    blank = false;
    t += c;
  }
  return t;
}

std::string foldedWords(std::string_view text) {
  const std::string t = tidyWords(text);
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Two bytes make one letter here, lower or upper case, so both are consumed for the single
    // 'a'.
    if (t[i] == '\xC3' && i + 1 < t.size() && (t[i + 1] == '\xA3' || t[i + 1] == '\x83')) {
      out += 'a';
      ++i;
      continue;
    }
    const char c = t[i];
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace trp520
