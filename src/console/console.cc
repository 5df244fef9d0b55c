#include "console/console.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "codec/cp437.h"
#include "codec/keys.h"
#include "codec/utf8.h"

namespace trp520 {
namespace {

// What a key types into a line: the cell the screen shows and the
// character kept for a file name.
struct TypedCell {
  std::uint8_t cell;
  char32_t c;
};

// The line being typed: the cells on the screen, and beside them each
// character as it was typed (what a file name keeps).
struct TypedLine {
  std::string cells;
  std::vector<char32_t> typed;

  std::size_t size() const { return cells.size(); }
  void insert(std::size_t at, TypedCell t) {
    cells.insert(at, 1, static_cast<char>(t.cell));
    typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(at), t.c);
  }
  void erase(std::size_t at) {
    cells.erase(at, 1);
    typed.erase(typed.begin() + static_cast<std::ptrdiff_t>(at));
  }
  void clear() {
    cells.clear();
    typed.clear();
  }
  std::string text() const {
    std::string s;
    for (char32_t c : typed) utf8::append(s, c);
    return s;
  }
};

// What a key types into a line, if anything: a character of code page
// 437 as itself, any other as `uncoded` says (console.h).
std::optional<TypedCell> typedCell(const std::string& k, Console::Uncoded uncoded) {
  const std::optional<char32_t> c = keys::typedCharacter(k);
  if (!c) return std::nullopt;
  if (k.size() == 1) return TypedCell{static_cast<std::uint8_t>(k[0]), *c};
  if (const std::optional<std::uint8_t> code = cp437::fromUnicode(*c)) return TypedCell{*code, *c};
  switch (uncoded) {
    case Console::Uncoded::Refuse: break;
    case Console::Uncoded::BaseLetter:
      if (const std::optional<char> b = cp437::baseLetter(*c))
        return TypedCell{static_cast<std::uint8_t>(*b), static_cast<char32_t>(*b)};
      break;
    case Console::Uncoded::Keep: return TypedCell{cp437::kPlaceholder, *c};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Console::pollKey() { return terminal_.readKey(screen_, std::chrono::microseconds(0)); }

std::optional<std::string> Console::pollKeys(int polls) {
  return terminal_.readKeyWithin(screen_, polls, std::chrono::microseconds(100));
}

std::string Console::waitKey() {
  for (;;) {
    if (auto k = terminal_.readKey(screen_, std::chrono::microseconds(-1))) return *k;
  }
}

std::optional<std::string> Console::waitKeyFor(std::chrono::milliseconds limit) {
  return terminal_.readKey(screen_, std::chrono::duration_cast<std::chrono::microseconds>(limit));
}

std::string Console::lineInput(std::string_view prompt, Uncoded uncoded) {
  write(prompt);
  // The answer echoes from the cursor and wraps like any other output: on
  // rows 1-24 the screen scrolls up as the answer grows past row 24. Row
  // 25 does not scroll, so an answer there ends at column 80.
  int startRow = row();
  const int startCol = col();
  const std::size_t room =
      startRow > 24 ? static_cast<std::size_t>(TextScreen::kCols - startCol) : kLongestLine;
  TypedLine line;
  std::size_t cursor = 0;
  std::size_t shown = 0;  // characters currently drawn after the prompt
  auto rowOf = [&](std::size_t i) {
    return startRow + static_cast<int>((static_cast<std::size_t>(startCol - 1) + i) / TextScreen::kCols);
  };
  auto colOf = [&](std::size_t i) {
    return static_cast<int>((static_cast<std::size_t>(startCol - 1) + i) % TextScreen::kCols) + 1;
  };
  auto redraw = [&] {
    // Room for every character and for the cursor after the last one.
    while (startRow <= 24 && rowOf(line.size()) > 24) {
      screen_.scrollUp();
      --startRow;
    }
    for (std::size_t i = 0; i < std::max(line.size(), shown); ++i)
      screen_.setCell(rowOf(i), colOf(i), i < line.size() ? static_cast<std::uint8_t>(line.cells[i]) : ' ');
    shown = line.size();
    at(rowOf(cursor), colOf(cursor));
  };
  for (;;) {
    std::string k = waitKey();
    if (k.empty()) continue;
    if (keys::isExtended(k)) {
      switch (keys::scanCode(k)) {
        case keys::kLeft: if (cursor > 0) --cursor; break;
        case keys::kRight: if (cursor < line.size()) ++cursor; break;
        case keys::kHome: cursor = 0; break;
        case keys::kEnd: cursor = line.size(); break;
        case keys::kDel: if (cursor < line.size()) line.erase(cursor); break;
        default: beep(); break;
      }
      redraw();
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (k.size() == 1 && c == keys::kEnter) break;
    if (k.size() == 1 && c == keys::kBackspace) {
      if (cursor > 0) line.erase(--cursor);
    } else if (k.size() == 1 && c == keys::kEsc) {
      line.clear();
      cursor = 0;
    } else if (const std::optional<TypedCell> typed = typedCell(k, uncoded)) {
      if (line.size() < room) line.insert(cursor++, *typed);
      else beep();
    } else {
      beep();
    }
    redraw();
  }
  at(rowOf(line.size()), colOf(line.size()));
  endLine();
  return uncoded == Uncoded::Keep ? line.text() : line.cells;
}

void drawTextTable(Console& con, std::initializer_list<PlacedText> texts, int cursorRow, int cursorCol) {
  con.clear();
  for (const PlacedText& t : texts) con.writeAt(t.row, t.col, t.text);
  con.at(cursorRow, cursorCol);
}

std::optional<std::string> parseItem(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  std::string item;
  if (i < line.size() && line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    item = std::string(line.substr(i + 1, close - i - 1));
    std::string_view rest = line.substr(close + 1);
    if (rest.find(',') != std::string_view::npos) return std::nullopt;
    return item;
  }
  std::string_view rest = line.substr(i);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  std::size_t end = rest.size();
  while (end > 0 && rest[end - 1] == ' ') --end;
  return std::string(rest.substr(0, end));
}

std::string Console::itemInput(std::string_view prompt) {
  for (;;) {
    std::string line = lineInput(prompt);
    if (auto item = parseItem(line)) return *item;
    writeLine("Redo from start");
  }
}

template <typename Input>
std::string Console::overFields(Input input) {
  const TextScreen before = screen_;
  const int promptRow = row();
  std::string answer = input();
  screen_.restoreCells(before);
  at(promptRow < 24 ? promptRow + 1 : promptRow, 1);
  return answer;
}

std::string Console::fieldLineInput(std::string_view prompt) {
  return overFields([&] { return lineInput(prompt); });
}

std::string Console::fieldItemInput(std::string_view prompt) {
  return overFields([&] { return itemInput(prompt); });
}

}  // namespace trp520
