#include "console/console.h"

#include <chrono>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/utf8.h"

namespace trp520 {
namespace {

// The line being typed: the cells on the screen, and beside them each
// character as it was typed (what a file name keeps).
struct TypedLine {
  std::string cells;
  std::vector<char32_t> typed;

  std::size_t size() const { return cells.size(); }
  void insert(std::size_t at, std::uint8_t cell, char32_t c) {
    cells.insert(at, 1, static_cast<char>(cell));
    typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(at), c);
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

}  // namespace

std::optional<std::string> Console::pollKey(bool paced) {
  using namespace std::chrono;
  return terminal_.readKey(screen_, paced ? microseconds(100) : microseconds(0));
}

std::string Console::waitKey() {
  for (;;) {
    if (auto k = terminal_.readKey(screen_, std::chrono::microseconds(-1))) return *k;
  }
}

std::string Console::lineInput(std::string_view prompt) { return readLine(prompt, false); }

std::string Console::nameInput(std::string_view prompt) { return readLine(prompt, true); }

std::string Console::readLine(std::string_view prompt, bool keepText) {
  write(prompt);
  const int startRow = row();
  const int startCol = col();
  // The line may wrap onto the following rows but never scrolls the screen.
  std::size_t room = startRow >= 24 ? static_cast<std::size_t>(80 - startCol)
                                    : static_cast<std::size_t>((24 - startRow) * 80 + (80 - startCol));
  if (room > 255) room = 255;
  TypedLine line;
  std::size_t cursor = 0;
  std::size_t shown = 0;  // characters currently drawn after the prompt
  auto place = [&](std::size_t i) {
    std::size_t off = static_cast<std::size_t>(startCol - 1) + i;
    at(startRow + static_cast<int>(off / 80), static_cast<int>(off % 80) + 1);
  };
  auto redraw = [&] {
    place(0);
    for (std::size_t i = 0; i < line.size(); ++i) {
      place(i);
      screen_.putChar(static_cast<std::uint8_t>(line.cells[i]));
    }
    for (std::size_t i = line.size(); i < shown; ++i) {
      place(i);
      screen_.putChar(' ');
    }
    shown = line.size();
    place(cursor);
  };
  for (;;) {
    std::string k = waitKey();
    if (keys::isExtended(k)) {
      switch (keys::scanCode(k)) {
        case keys::kLeft: if (cursor > 0) --cursor; break;
        case keys::kRight: if (cursor < line.size()) ++cursor; break;
        case keys::kHome: cursor = 0; break;
        case keys::kEnd: cursor = line.size(); break;
        case keys::kDel: if (cursor < line.size()) line.erase(cursor); break;
        default: break;
      }
      redraw();
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace) {
      if (cursor > 0) line.erase(--cursor);
    } else if (c == keys::kEsc) {
      line.clear();
      cursor = 0;
    } else if (const std::optional<char32_t> typed = keys::typedCharacter(k)) {
      // A character the code page lacks has no cell of its own: only a
      // file name takes it, shown as the placeholder.
      std::optional<std::uint8_t> cell = k.size() == 1 ? c : cp437::fromUnicode(*typed);
      if (!cell && keepText) cell = cp437::kPlaceholder;
      if (cell) {
        if (line.size() < room) line.insert(cursor++, *cell, *typed);
        else beep();
      }
    }
    redraw();
  }
  place(line.size());
  endLine();
  return keepText ? line.text() : line.cells;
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

}  // namespace trp520
