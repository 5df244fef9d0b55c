#include "console/console.h"

#include <algorithm>
#include <chrono>

#include "platform/cp437.h"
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

namespace {

// The code page 437 character that a key types into a line, if any.
std::optional<std::uint8_t> typedCharacter(const std::string& k, Console::Uncoded uncoded) {
  if (k.size() == 1) {
    const auto c = static_cast<unsigned char>(k[0]);
    if (c >= 32 && c != 127) return c;
    return std::nullopt;
  }
  if (uncoded == Console::Uncoded::BaseLetter) {
    if (const std::optional<char32_t> u = keys::uncodedChar(k)) {
      if (const std::optional<char> b = cp437::baseLetter(*u)) return static_cast<std::uint8_t>(*b);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string Console::lineInput(std::string_view prompt, Uncoded uncoded) {
  write(prompt);
  // The answer echoes from the cursor and wraps like any other output: on
  // rows 1-24 the screen scrolls up as the answer grows past row 24. Row
  // 25 does not scroll, so an answer there ends at column 80.
  int startRow = row();
  const int startCol = col();
  const std::size_t room =
      startRow > 24 ? static_cast<std::size_t>(TextScreen::kCols - startCol) : kLongestLine;
  std::string line;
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
      screen_.setCell(rowOf(i), colOf(i), i < line.size() ? static_cast<std::uint8_t>(line[i]) : ' ');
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
        case keys::kDel: if (cursor < line.size()) line.erase(cursor, 1); break;
        default: beep(); break;
      }
      redraw();
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (k.size() == 1 && c == keys::kEnter) break;
    if (k.size() == 1 && c == keys::kBackspace) {
      if (cursor > 0) line.erase(--cursor, 1);
    } else if (k.size() == 1 && c == keys::kEsc) {
      line.clear();
      cursor = 0;
    } else if (const std::optional<std::uint8_t> typed = typedCharacter(k, uncoded)) {
      if (line.size() < room) line.insert(cursor++, 1, static_cast<char>(*typed));
      else beep();
    } else {
      beep();
    }
    redraw();
  }
  at(rowOf(line.size()), colOf(line.size()));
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
