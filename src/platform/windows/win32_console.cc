/*
 * Draws on a screen buffer of its own and takes keys and resizes from the console's input queue.
 * The constructor saves the input mode before it changes it, and restore() undoes the changes
 * once, whether called directly or by the destructor. active_ marks the time between the two;
 * outside it, drawing, cursor moves and break signal changes do nothing. Cell positions count from
 * the visible window's corner, so each drawing call asks for the window afresh.
 */
#include "platform/windows/win32_console.h"

#include <memory>

#include "platform/cell_console_terminal.h"
#include "platform/real_terminal.h"

namespace trp520 {

std::unique_ptr<RealTerminal> openRealTerminal() {
  return std::make_unique<CellConsoleTerminal>(std::make_unique<Win32Console>());
}

Win32Console::Win32Console() {
  in_ = GetStdHandle(STD_INPUT_HANDLE);
  out_ = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD outMode = 0;
  // GetConsoleMode fails on a handle that is no console, such as a file or pipe, so it serves as
  // the test as well as saving the input mode.
  if (!GetConsoleMode(in_, &savedInMode_) || !GetConsoleMode(out_, &outMode))
    throw TerminalUnavailable("standard input and output must be a console");
  screen_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE || !SetConsoleActiveScreenBuffer(screen_)) {
    // The destructor does not run when the constructor throws, so the buffer is closed here.
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    throw TerminalUnavailable("the console gives no screen buffer to draw on");
  }
  active_ = true;
  savedOutputCp_ = GetConsoleOutputCP();
  // Keys as key events, resizes as events; no line editing, no echo, no
  // Ctrl+C handling by the console, and no selection with the mouse
  // (which would stop the program while something is selected).
  rawMode_ = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  SetConsoleMode(in_, rawMode_);
  CONSOLE_CURSOR_INFO cursor{25, TRUE};
  SetConsoleCursorInfo(screen_, &cursor);
}

Win32Console::~Win32Console() { restore(); }

void Win32Console::restore() {
  if (!active_) return;
  // Cleared first, so a second call, such as the destructor's, returns at the check above.
  active_ = false;
  SetConsoleActiveScreenBuffer(out_);
  CloseHandle(screen_);
  screen_ = INVALID_HANDLE_VALUE;
  // Keys typed but not read are dropped, or the next reader of the console would get them.
  FlushConsoleInputBuffer(in_);
  SetConsoleMode(in_, savedInMode_);
  if (savedOutputCp_ != 0) SetConsoleOutputCP(savedOutputCp_);
}

SMALL_RECT Win32Console::window() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // An empty rectangle: size() makes it 0 by 0, as -1 - 0 + 1 is 0.
  if (!GetConsoleScreenBufferInfo(screen_, &info)) return SMALL_RECT{0, 0, -1, -1};
  return info.srWindow;
}

CellConsole::Size Win32Console::size() const {
  const SMALL_RECT w = window();
  return Size{w.Right - w.Left + 1, w.Bottom - w.Top + 1};
}

void Win32Console::writeCells(const std::vector<ConsoleCell>& cells, int cols, int rows, int top, int left) {
  if (!active_) return;
  std::vector<CHAR_INFO> out(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].ch);
    out[i].Attributes = cells[i].attributes;
  }
  const SMALL_RECT w = window();
  const auto x = static_cast<SHORT>(w.Left + left), y = static_cast<SHORT>(w.Top + top);
  // The corners are inclusive: 5 columns from x = 10 end at 14.
  SMALL_RECT rect{x, y, static_cast<SHORT>(x + cols - 1), static_cast<SHORT>(y + rows - 1)};
  WriteConsoleOutputW(screen_, out.data(), COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                      &rect);
}

void Win32Console::setCursor(int row, int col) {
  if (!active_) return;
  const SMALL_RECT w = window();
  SetConsoleCursorPosition(screen_, COORD{static_cast<SHORT>(w.Left + col), static_cast<SHORT>(w.Top + row)});
}

bool Win32Console::waitForEvent(std::chrono::milliseconds timeout) {
  DWORD n = 0;
  if (GetNumberOfConsoleInputEvents(in_, &n) && n > 0) return true;
  // A negative count cast to DWORD would become a very long wait.
  if (timeout.count() <= 0) return false;
  return WaitForSingleObject(in_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<ConsoleEvent> readConsoleEvent(HANDLE in) {
  DWORD n = 0;
  // ReadConsoleInputW blocks on an empty queue, so the count is checked first.
  if (!GetNumberOfConsoleInputEvents(in, &n) || n == 0) return std::nullopt;
  INPUT_RECORD rec{};
  DWORD got = 0;
  if (!ReadConsoleInputW(in, &rec, 1, &got) || got == 0) return std::nullopt;
  // A record of another type is still taken off the queue and comes back as an event with its kind
  // left as constructed.
  ConsoleEvent ev;
  if (rec.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& k = rec.Event.KeyEvent;
    ev.kind = ConsoleEvent::Kind::Key;
    ev.key.down = k.bKeyDown != 0;
    ev.key.virtualKey = k.wVirtualKeyCode;
    ev.key.scanCode = k.wVirtualScanCode;
    ev.key.character = static_cast<char16_t>(k.uChar.UnicodeChar);
    ev.key.controlKeys = k.dwControlKeyState;
    ev.key.repeat = k.wRepeatCount;
  } else if (rec.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    ev.kind = ConsoleEvent::Kind::Resize;
  }
  return ev;
}

std::optional<ConsoleEvent> Win32Console::readEvent() { return readConsoleEvent(in_); }

void Win32Console::dropEvents() { FlushConsoleInputBuffer(in_); }

void Win32Console::beep() {
  DWORD n = 0;
  WriteConsoleW(screen_, L"\a", 1, &n, nullptr);
}

void Win32Console::setBreakSignal(bool on) {
  if (active_) SetConsoleMode(in_, on ? (rawMode_ | ENABLE_PROCESSED_INPUT) : rawMode_);
}

}  // namespace trp520
