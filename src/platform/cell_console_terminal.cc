#include "platform/cell_console_terminal.h"

#include <algorithm>
#include <cstdio>

#include "codec/cp437.h"
#include "codec/keys.h"
#include "codec/utf8.h"
#include "platform/monotonic.h"
#include "platform/signals.h"

namespace trp520 {
namespace {

// How long a wait without a time-out sleeps before it looks at the
// signals again (the console's control handler only sets a flag).
constexpr std::int64_t kSliceMicros = 100000;

}  // namespace

std::uint16_t consoleAttributes(Colour c) {
  switch (c) {
    case Colour::Normal: return 0x07;
    case Colour::Bright: return 0x0F;
    case Colour::Blink: return 0x0F;
    case Colour::Reverse: return 0x70;
  }
  return 0x07;
}

CellConsoleTerminal::CellConsoleTerminal(std::unique_ptr<CellConsole> console)
    : console_(std::move(console)), size_(console_->size()) {}

CellConsoleTerminal::~CellConsoleTerminal() { restore(); }

void CellConsoleTerminal::restore() {
  if (!active_) return;
  active_ = false;
  console_->restore();
}

std::string CellConsoleTerminal::plainText(const std::string& cp437Text) const {
  std::string out;
  for (unsigned char code : cp437Text) utf8::append(out, cp437::toUnicode(code));
  return out;
}

bool CellConsoleTerminal::tooSmall() const {
  return size_.rows < TextScreen::kRows || size_.cols < TextScreen::kCols;
}

void CellConsoleTerminal::paint(const TextScreen& screen, bool force) {
  if (!active_) return;
  const CellConsole::Size size = size_;
  if (tooSmall()) {
    if (!mirror_.showsTooSmall() || force) {
      const int cols = std::max(size.cols, 1), rows = std::max(size.rows, 1);
      std::vector<ConsoleCell> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
      const auto lines = tooSmallMessage(size.cols, size.rows);
      for (int r = 0; r < 2 && r < rows; ++r)
        for (int c = 0; c < cols && c < static_cast<int>(lines[r].size()); ++c)
          cells[static_cast<std::size_t>(r * cols + c)].ch = static_cast<char16_t>(lines[r][static_cast<std::size_t>(c)]);
      console_->writeCells(cells, cols, rows, 0, 0);
      console_->setCursor(0, 0);
      mirror_.drawnTooSmall();
    }
    return;
  }
  if (mirror_.leaveTooSmall()) force = true;
  if (!force && mirrors(screen)) return;
  if (force) mirror_.forget();
  auto consoleCell = [&](int r, int c) {
    const Cell& cell = screen.cell(r, c);
    // Every glyph of the code page is below 0x10000: one UTF-16 unit.
    return ConsoleCell{static_cast<char16_t>(cp437::toUnicode(cell.ch)), consoleAttributes(cell.colour)};
  };
  const std::vector<CellRun> runs = mirror_.changedRuns(screen);
  const bool whole = runs.size() == static_cast<std::size_t>(TextScreen::kRows) &&
                     std::all_of(runs.begin(), runs.end(),
                                 [](const CellRun& r) { return r.first == 1 && r.last == TextScreen::kCols; });
  if (whole) {
    // The whole screen: one block.
    std::vector<ConsoleCell> cells;
    cells.reserve(static_cast<std::size_t>(TextScreen::kRows * TextScreen::kCols));
    for (int r = 1; r <= TextScreen::kRows; ++r)
      for (int c = 1; c <= TextScreen::kCols; ++c) cells.push_back(consoleCell(r, c));
    console_->writeCells(cells, TextScreen::kCols, TextScreen::kRows, 0, 0);
  } else {
    // Only the runs of cells that changed since the last draw.
    std::vector<ConsoleCell> cells;
    for (const CellRun& run : runs) {
      cells.clear();
      for (int c = run.first; c <= run.last; ++c) cells.push_back(consoleCell(run.row, c));
      console_->writeCells(cells, run.last - run.first + 1, 1, run.row - 1, run.first - 1);
    }
  }
  console_->setCursor(screen.row() - 1, screen.col() - 1);
  mirror_.drawn(screen, monotonicMicros());
}

bool CellConsoleTerminal::mirrors(const TextScreen& screen) const { return mirror_.mirrors(screen, tooSmall()); }

std::chrono::microseconds CellConsoleTerminal::refresh(const TextScreen& screen) {
  checkBreak();
  if (!active_ || mirrors(screen)) return std::chrono::microseconds(0);
  if (const auto due = mirror_.untilNextDraw(monotonicMicros()); due.count() > 0) return due;
  paint(screen, false);
  return std::chrono::microseconds(0);
}

void CellConsoleTerminal::show(const TextScreen& screen) {
  checkBreak();
  paint(screen, false);
}

void CellConsoleTerminal::beep() {
  if (active_) console_->beep();
}

void CellConsoleTerminal::checkBreak() {
  if (int sig = signals::pending()) throw BreakRequested{sig};
}

void CellConsoleTerminal::setBreakSignal(bool on) {
  if (active_) console_->setBreakSignal(on);
}

void CellConsoleTerminal::dropTypeAhead() {
  if (!active_) return;
  console_->dropEvents();
  keys_.clear();
}

bool CellConsoleTerminal::keyWaiting() {
  return !keys_.empty() || (active_ && console_->waitForEvent(std::chrono::milliseconds(0)));
}

void CellConsoleTerminal::takeEvents(const TextScreen& screen) {
  while (auto ev = console_->readEvent()) {
    if (ev->kind == ConsoleEvent::Kind::Resize) {
      updateSize();
      paint(screen, true);
      continue;
    }
    if (ev->kind != ConsoleEvent::Kind::Key) continue;
    std::optional<std::string> k = decoder_.decode(ev->key);
    if (!k) continue;
    // Ctrl+C as a key (the console passes it on while the break key is
    // not a signal): the program ends, as on the PC.
    if (*k == std::string(1, keys::kBreak)) throw BreakRequested{0};
    // Keys pressed while the console is too small to show the screen are
    // not for any screen.
    if (tooSmall()) continue;
    for (int i = 0; i < std::max<int>(ev->key.repeat, 1); ++i) keys_.push_back(*k);
  }
}

std::optional<std::string> CellConsoleTerminal::nextKey() {
  if (keys_.empty()) return std::nullopt;
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

std::optional<std::string> CellConsoleTerminal::readKey(const TextScreen& screen,
                                                        std::chrono::microseconds timeout) {
  checkBreak();
  paint(screen, false);
  if (auto k = nextKey()) return k;
  const std::int64_t start = monotonicMicros();
  const std::int64_t total = timeout.count() >= 0 ? timeout.count() : -1;
  for (;;) {
    takeEvents(screen);
    if (auto k = nextKey()) return k;
    std::int64_t wait = kSliceMicros;
    if (total >= 0) {
      const std::int64_t left = total - (monotonicMicros() - start);
      if (left <= 0) return std::nullopt;
      wait = std::min(wait, left);
    }
    console_->waitForEvent(std::chrono::milliseconds((wait + 999) / 1000));
    checkBreak();
    // A window made smaller or larger without a resize event (some
    // consoles report only changes of the buffer) is seen here.
    const CellConsole::Size before = size_;
    updateSize();
    paint(screen, before.cols != size_.cols || before.rows != size_.rows);
  }
}

// The counted wait as one wait for an event or the whole time (a sleep of
// 0.1 ms costs the system's timer resolution on top, so 30000 of them
// would last far longer than they say).
std::optional<std::string> CellConsoleTerminal::readKeyWithin(const TextScreen& screen, int polls,
                                                              std::chrono::microseconds pace) {
  return readKey(screen, pace * std::max(polls, 0));
}

}  // namespace trp520
