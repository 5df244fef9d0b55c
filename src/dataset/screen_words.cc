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

std::string tidyWords(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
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
