#include "console/console.h"

#include <chrono>

#include "platform/keys.h"

namespace trp520 {

std::optional<std::string> Console::pollKey(bool paced) {
  using namespace std::chrono;
  return terminal_.readKey(screen_, paced ? microseconds(100) : microseconds(0));
}

std::string Console::waitKey() {
  for (;;) {
    if (auto k = terminal_.readKey(screen_, std::chrono::microseconds(-1))) return *k;
  }
}

std::optional<std::string> Console::waitKeyFor(std::chrono::milliseconds limit) {
  return terminal_.readKey(screen_, std::chrono::duration_cast<std::chrono::microseconds>(limit));
}

std::string Console::lineInput(std::string_view prompt) {
  write(prompt);
  const int startRow = row();
  const int startCol = col();
  // The line may wrap onto the following rows but never scrolls the screen.
  std::size_t room = startRow >= 24 ? static_cast<std::size_t>(80 - startCol)
                                    : static_cast<std::size_t>((24 - startRow) * 80 + (80 - startCol));
  if (room > 255) room = 255;
  std::string line;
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
      screen_.putChar(static_cast<std::uint8_t>(line[i]));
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
        case keys::kDel: if (cursor < line.size()) line.erase(cursor, 1); break;
        default: break;
      }
      redraw();
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace) {
      if (cursor > 0) line.erase(--cursor, 1);
    } else if (c == keys::kEsc) {
      line.clear();
      cursor = 0;
    } else if (c >= 32 && c != 127) {
      if (line.size() < room) line.insert(cursor++, 1, static_cast<char>(c));
      else beep();
    }
    redraw();
  }
  place(line.size());
  endLine();
  return line;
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
