#include "platform/cell_console_terminal.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <thread>

#include "codec/cp437.h"
#include "codec/keys.h"
#include "codec/text_screen.h"

namespace trp520 {
namespace {

// A console that records what the terminal wrote and hands out the events
// a test queued. Its cells are a buffer larger than any console of the
// tests, each write landing where it says.
constexpr int kBufferCols = 160, kBufferRows = 60;

// One block written: its place and size.
struct Block {
  int top = 0, left = 0, cols = 0, rows = 0;
  bool operator==(const Block&) const = default;
};

struct ConsoleRecord {
  CellConsole::Size size{80, 25};
  std::vector<ConsoleCell> cells = std::vector<ConsoleCell>(kBufferCols * kBufferRows);
  std::vector<Block> blocks;  // every write, in order
  int cols = 0, rows = 0, writes = 0;  // the last write's size, and how many
  int cursorRow = -1, cursorCol = -1;
  std::deque<ConsoleEvent> events;
  int restores = 0;
  std::vector<std::chrono::milliseconds> waits;  // the waits that slept, in order
};

class ConsoleDouble final : public CellConsole {
 public:
  explicit ConsoleDouble(ConsoleRecord& r) : r_(r) {}
  Size size() const override { return r_.size; }
  void writeCells(const std::vector<ConsoleCell>& cells, int cols, int rows, int top, int left) override {
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(cols * rows));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x)
        r_.cells[static_cast<std::size_t>((top + y) * kBufferCols + left + x)] =
            cells[static_cast<std::size_t>(y * cols + x)];
    r_.blocks.push_back({top, left, cols, rows});
    r_.cols = cols;
    r_.rows = rows;
    ++r_.writes;
  }
  void setCursor(int row, int col) override {
    r_.cursorRow = row;
    r_.cursorCol = col;
  }
  // Sleeps as the console would when no event waits, so a wait lasts
  // its time; every wait that sleeps is recorded.
  bool waitForEvent(std::chrono::milliseconds timeout) override {
    if (!r_.events.empty() || timeout.count() <= 0) return !r_.events.empty();
    r_.waits.push_back(timeout);
    std::this_thread::sleep_for(timeout);
    return false;
  }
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
  return r.cells[static_cast<std::size_t>((row - 1) * kBufferCols + (col - 1))];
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
  // Only the cursor moved: it goes there, and no cell is written.
  s.position(1, 2);
  t.show(s);
  EXPECT_EQ(r.writes, 1);
  EXPECT_EQ(r.cursorRow, 0);
  EXPECT_EQ(r.cursorCol, 1);
}

// After the first draw only the runs of cells that changed are written,
// each where it belongs; cells written again with what they held are no
// change. A resize draws the whole screen again.
TEST(CellConsoleTerminal, OnlyTheRunsOfCellsThatChangedAreWritten) {
  ConsoleRecord r;
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  s.position(12, 1);
  s.write("->   450.0125");
  t.show(s);
  ASSERT_EQ(r.blocks, (std::vector<Block>{{0, 0, 80, 25}}));
  struct Case {
    const char* what;
    std::function<void(TextScreen&)> change;
    std::vector<Block> written;
  };
  const Case cases[] = {
      {"the arrow one row down",
       [](TextScreen& x) {
         x.position(12, 1);
         x.write("  ");
         x.position(13, 1);
         x.write("->");
       },
       {{11, 0, 2, 1}, {12, 0, 2, 1}}},
      {"one digit of a value", [](TextScreen& x) { x.setCell(12, 9, '3'); }, {{11, 8, 1, 1}}},
      {"the same text again", [](TextScreen& x) { x.writeAtColumn(1, "  "); }, {}},
      {"two runs on one row",
       [](TextScreen& x) {
         x.setCell(20, 5, 'A');
         x.setCell(20, 6, 'B');
         x.setCell(20, 80, 'C');
       },
       {{19, 4, 2, 1}, {19, 79, 1, 1}}},
      {"a colour alone",
       [](TextScreen& x) {
         x.setColour(Colour::Bright);
         x.setCell(13, 1, '-');
         x.setColour(Colour::Normal);
       },
       {{12, 0, 1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r.blocks.clear();
    c.change(s);
    t.show(s);
    EXPECT_EQ(r.blocks, c.written);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(at(r, row, col).ch, static_cast<char16_t>(cp437::toUnicode(s.cell(row, col).ch))) << row << "," << col;
        ASSERT_EQ(at(r, row, col).attributes, consoleAttributes(s.cell(row, col).colour)) << row << "," << col;
      }
  }
  r.blocks.clear();
  r.events.push_back(resizeEvent());
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::nullopt);
  EXPECT_EQ(r.blocks, (std::vector<Block>{{0, 0, 80, 25}}));
}

TEST(CellConsoleTerminal, ATooSmallConsoleShowsWhyAndTakesNoKeysUntilItIsLarger) {
  ConsoleRecord r;
  // One column short, and set before the terminal is built, because the constructor reads the
  // size.
  r.size = {79, 25};
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  s.write("MENU");
  r.events.push_back(keyEvent('A', 30, u'a'));
  // The key is taken from the console and dropped, not kept for later: the read after the resize
  // gives "b", not "a".
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::nullopt);
  ASSERT_EQ(r.cols, 79);
  const std::string want = "trp520 needs a terminal of at least 80x25 (now 79x25).";
  EXPECT_EQ(rowText(r, 1, 1, static_cast<int>(want.size())), std::u16string(want.begin(), want.end()));
  // With a zero timeout the new size is noticed only through the resize event. It must come before
  // the key, since events are handled in order and a key met while the size is still 79 is
  // dropped.
  r.size = {100, 30};
  r.events.push_back(resizeEvent());
  r.events.push_back(keyEvent('B', 48, u'b'));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>("b"));
  // The block stays 80 columns wide although the console now has 100.
  ASSERT_EQ(r.cols, 80);
  EXPECT_EQ(rowText(r, 1, 1, 4), u"MENU");
}

TEST(CellConsoleTerminal, KeyEventsBecomeKeysInOrderAndCtrlCEndsTheWait) {
  ConsoleRecord r;
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  ConsoleEvent release = keyEvent('X', 45, u'x');
  release.key.down = false;
  // The first read drains all three events. Repeat 2 queues Down twice, the release must add
  // nothing, and the later reads are served from the terminal's own queue.
  r.events = {keyEvent(keys::vk::kDown, 80, 0, 2), release, keyEvent(keys::vk::kReturn, 28, u'\r')};
  const std::string down = keys::extended(keys::kDown);
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>(down));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>(down));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::optional<std::string>("\r"));
  EXPECT_EQ(t.readKey(s, std::chrono::microseconds(0)), std::nullopt);
  ConsoleEvent ctrlC = keyEvent('C', 46, u'\x03');
  ctrlC.key.controlKeys = keys::kLeftCtrlHeld;
  r.events = {ctrlC};
  // Ctrl+C arrives here as a key event, with no signal pending, and is thrown while the events are
  // being taken.
  EXPECT_THROW(t.readKey(s, std::chrono::microseconds(0)), BreakRequested);
}

// A counted wait (the title screen's polls) is one wait for the whole
// time, not a wake for each poll; a key that waits ends it at once.
TEST(CellConsoleTerminal, ACountedWaitSleepsOnceForTheWholeTime) {
  ConsoleRecord r;
  CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
  TextScreen s;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(t.readKeyWithin(s, 400, std::chrono::microseconds(100)), std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  ASSERT_FALSE(r.waits.empty());
  EXPECT_EQ(r.waits.front(), std::chrono::milliseconds(40));
  EXPECT_LE(r.waits.size(), 2u) << "one wait, and at most one more for the last part of a millisecond";
  r.waits.clear();
  r.events.push_back(keyEvent('A', 30, u'a'));
  EXPECT_EQ(t.readKeyWithin(s, 30000, std::chrono::microseconds(100)), std::optional<std::string>("a"));
  EXPECT_TRUE(r.waits.empty());
}

TEST(CellConsoleTerminal, TheConsoleIsRestoredOnceAndLeftAloneAfter) {
  ConsoleRecord r;
  {
    CellConsoleTerminal t(std::make_unique<ConsoleDouble>(r));
    TextScreen s;
    t.restore();
    // After restore() the terminal is inactive, so this paints nothing.
    t.show(s);
    EXPECT_EQ(r.writes, 0);
  }
  // Checked after the inner block so that the destructor has run: its own restore() returns early
  // and the count stays 1.
  EXPECT_EQ(r.restores, 1);
}

}  // namespace
}  // namespace trp520
