#include "platform/cell_console_terminal.h"

#include <gtest/gtest.h>

#include <deque>

#include "codec/keys.h"
#include "codec/text_screen.h"

namespace trp520 {
namespace {

// A console that records what the terminal wrote and hands out the events
// a test queued.
struct ConsoleRecord {
  CellConsole::Size size{80, 25};
  std::vector<ConsoleCell> cells;
  int cols = 0, rows = 0, writes = 0;
  int cursorRow = -1, cursorCol = -1;
  std::deque<ConsoleEvent> events;
  int restores = 0;
};

class ConsoleDouble final : public CellConsole {
 public:
  explicit ConsoleDouble(ConsoleRecord& r) : r_(r) {}
  Size size() const override { return r_.size; }
  void writeCells(const std::vector<ConsoleCell>& cells, int cols, int rows) override {
    r_.cells = cells;
    r_.cols = cols;
    r_.rows = rows;
    ++r_.writes;
  }
  void setCursor(int row, int col) override {
    r_.cursorRow = row;
    r_.cursorCol = col;
  }
  bool waitForEvent(std::chrono::milliseconds) override { return !r_.events.empty(); }
  std::optional<ConsoleEvent> readEvent() override {
    if (r_.events.empty()) return std::nullopt;
    ConsoleEvent e = r_.events.front();
    r_.events.pop_front();
    return e;
  }
  void dropEvents() override { r_.events.clear(); }
  void beep() override {}
  void setBreakSignal(bool) override {}
  void restore() override { ++r_.restores; }

 private:
  ConsoleRecord& r_;
};

ConsoleEvent keyEvent(std::uint16_t vkCode, std::uint16_t scan, char16_t ch, std::uint16_t repeat = 1) {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Key;
  e.key.virtualKey = vkCode;
  e.key.scanCode = scan;
  e.key.character = ch;
  e.key.repeat = repeat;
  return e;
}

ConsoleEvent resizeEvent() {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Resize;
  return e;
}

const ConsoleCell& at(const ConsoleRecord& r, int row, int col) {
  return r.cells[static_cast<std::size_t>((row - 1) * r.cols + (col - 1))];
}

std::u16string rowText(const ConsoleRecord& r, int row, int from, int length) {
  std::u16string s;
  for (int c = from; c < from + length; ++c) s += at(r, row, c).ch;
  return s;
}

TEST(CellConsoleTerminal, TheScreenGoesCellForCellWithItsGlyphsColoursAndCursor) {
  ConsoleRecord r;
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  s.position(1, 1);
  s.setColour(Colour::Reverse);
  s.write("\xC9\xCD\xBB");  // a box's top in code page 437
  s.position(25, 78);
  s.setColour(Colour::Bright);
  s.write("\x80\x87\xA0");  // C cedilla, c cedilla, a acute
  s.position(12, 40);
  s.setColour(Colour::Blink);
  s.write("!");
  s.position(5, 9);
  t.show(s);
  ASSERT_EQ(r.writes, 1);
  ASSERT_EQ(r.cols, 80);
  ASSERT_EQ(r.rows, 25);
  EXPECT_EQ(rowText(r, 1, 1, 4), u"\u2554\u2550\u2557 ");
  EXPECT_EQ(rowText(r, 25, 78, 3), u"\u00C7\u00E7\u00E1");
  EXPECT_EQ(at(r, 1, 1).attributes, 0x70);
  EXPECT_EQ(at(r, 1, 4).attributes, 0x07);
  EXPECT_EQ(at(r, 25, 80).attributes, 0x0F);
  EXPECT_EQ(at(r, 12, 40).attributes, 0x0F);  // no blinking cells: bright instead
  EXPECT_EQ(r.cursorRow, 4);
  EXPECT_EQ(r.cursorCol, 8);
  // Nothing changed: nothing is written again.
  t.show(s);
  EXPECT_EQ(r.writes, 1);
  s.position(1, 2);
  t.show(s);
  EXPECT_EQ(r.writes, 2);
  EXPECT_EQ(r.cursorCol, 1);
}

TEST(CellConsoleTerminal, ATooSmallConsoleShowsWhyAndTakesNoKeysUntilItIsLarger) {
  ConsoleRecord r;
  r.size = {79, 25};
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  s.write("MENU");
  r.events.push_back(keyEvent('A', 30, u'a'));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::nullopt);
  ASSERT_EQ(r.cols, 79);
  const std::string want = "trp520 needs a terminal of at least 80x25 (now 79x25).";
  EXPECT_EQ(rowText(r, 1, 1, static_cast<int>(want.size())), std::u16string(want.begin(), want.end()));
  r.size = {100, 30};
  r.events.push_back(resizeEvent());
  r.events.push_back(keyEvent('B', 48, u'b'));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>("b"));
  ASSERT_EQ(r.cols, 80);
  EXPECT_EQ(rowText(r, 1, 1, 4), u"MENU");
}

TEST(CellConsoleTerminal, KeyEventsBecomeKeysInOrderAndCtrlCEndsTheWait) {
  ConsoleRecord r;
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  ConsoleEvent release = keyEvent('X', 45, u'x');
  release.key.down = false;
  r.events = {keyEvent(keys::vk::kDown, 80, 0, 2), release, keyEvent(keys::vk::kReturn, 28, u'\r')};
  const std::string down = keys::extended(keys::kDown);
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>(down));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>(down));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>("\r"));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::nullopt);
  ConsoleEvent ctrlC = keyEvent('C', 46, u'\x03');
  ctrlC.key.controlKeys = keys::kLeftCtrlHeld;
  r.events = {ctrlC};
  EXPECT_THROW(t.readKey(s, std::chrono::microseconds(0)), BreakRequested);
}

TEST(CellConsoleTerminal, TheConsoleIsRestoredOnceAndLeftAloneAfter) {
  ConsoleRecord r;
  {
    CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
    TextScreen s;
    t.restore();
    t.show(s);
    EXPECT_EQ(r.writes, 0);
  }
  EXPECT_EQ(r.restores, 1);
}

}  // namespace
}  // namespace trp520
