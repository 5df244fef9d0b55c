#include "codec/escp_text.h"

#include <algorithm>

namespace trp520::escp {
namespace {

constexpr char kEsc = 0x1b;
constexpr char kCondensedOn = 0x0f;   // SI
constexpr char kCondensedOff = 0x12;  // DC2

// The ESC sequences that carry one parameter byte after their letter.
bool takesParameter(char letter) {
  switch (letter) {
    case 'S':  // superscript (0) or subscript (1)
    case 'A':  // line spacing n/72 inch
    case '3':  // line spacing n/216 inch
    case 'J':  // advance n/216 inch now
    case 'U':  // unidirectional printing
    case 'W':  // double width
    case 'x':  // letter quality
      return true;
    default:
      return false;
  }
}

}  // namespace

std::size_t PlainText::widest() const {
  std::size_t w = 0;
  for (const auto& line : lines) w = std::max(w, line.size());
  return w;
}

std::vector<std::vector<std::string>> PlainText::pages() const {
  std::vector<std::vector<std::string>> out(1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (next < pageStarts.size() && pageStarts[next] == i) {
      out.emplace_back();
      ++next;
    }
    out.back().push_back(lines[i]);
  }
  return out;
}

PlainText toPlainText(std::string_view bytes) {
  PlainText text;
  std::string line;
  bool lineStarted = false;  // text, or a line end, since the last line
  bool condensed = false;
  int spacing = kNormalLineSpacing;
  bool spacingTaken = false;
  bool newPage = false;  // a form feed since the last line

  auto endLine = [&] {
    if (newPage && !text.lines.empty()) text.pageStarts.push_back(text.lines.size());
    newPage = false;
    if (!spacingTaken) text.lineSpacing = spacing;
    spacingTaken = true;
    text.lines.push_back(line);
    line.clear();
    lineStarted = false;
  };

  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      if (lineStarted) endLine();
      newPage = true;
    } else if (c == kCondensedOn) {
      condensed = true;
    } else if (c == kCondensedOff) {
      condensed = false;
    } else if (c == kEsc) {
      if (i + 1 >= bytes.size()) break;
      const char letter = bytes[++i];
      const bool hasParameter = takesParameter(letter) && i + 1 < bytes.size();
      const auto parameter = hasParameter ? static_cast<unsigned char>(bytes[++i]) : 0;
      if (letter == 'A') spacing = parameter;
      else if (letter == '2') spacing = kNormalLineSpacing;
      else if (letter == '0') spacing = 9;
      else if (letter == '@') {
        spacing = kNormalLineSpacing;
        condensed = false;
      }
    } else if (static_cast<unsigned char>(c) < 32 || c == 0x7f) {
      // CR and every other control byte: nothing on paper.
    } else {
      line.push_back(c);
      lineStarted = true;
      if (condensed) text.condensed = true;
    }
  }
  if (lineStarted) endLine();
  return text;
}

}  // namespace trp520::escp
