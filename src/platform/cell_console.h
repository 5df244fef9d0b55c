// A console of character cells that reports keys as key events: the text
// console of Windows, as the terminal adapter over it (cell_console_
// terminal.h) sees it. The real one is the Win32 console
// (platform/windows/win32_console.h); tests use a double.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "codec/console_keys.h"

namespace trp520 {

struct ConsoleCell {
  char16_t ch = u' ';
  std::uint16_t attributes = 0x07;  // foreground in the low four bits, background above
  bool operator==(const ConsoleCell&) const = default;
};

// A key event (codec/console_keys.h), a change of size, or anything else.
struct ConsoleEvent {
  enum class Kind { Key, Resize, Other } kind = Kind::Other;
  ConsoleKeyEvent key;  // for Kind::Key
};

// The keyboard side of a console: its input events, as the screens and
// the commands' key waits read them.
class ConsoleInput {
 public:
  virtual ~ConsoleInput() = default;
  // Waits up to `timeout` for an event; true when one waits to be read.
  virtual bool waitForEvent(std::chrono::milliseconds timeout) = 0;
  // The next event, without waiting; nothing when none waits.
  virtual std::optional<ConsoleEvent> readEvent() = 0;
  // Throws away the events not read yet.
  virtual void dropEvents() = 0;
};

class CellConsole : public ConsoleInput {
 public:
  // The visible part of the console, in cells.
  struct Size {
    int cols = 0, rows = 0;
  };
  virtual Size size() const = 0;
  // A block of `cols` x `rows` cells, row by row, with its top left cell
  // at (top, left) of the visible part, counted from 0.
  virtual void writeCells(const std::vector<ConsoleCell>& cells, int cols, int rows, int top, int left) = 0;
  // The cursor to (row, col), counted from 0 at the top left.
  virtual void setCursor(int row, int col) = 0;
  virtual void beep() = 0;
  // With `on`, Ctrl+C reaches the program as the break signal
  // (platform/signals.h) instead of as a key.
  virtual void setBreakSignal(bool on) = 0;
  // Gives the console back as it was before; safe to call twice.
  virtual void restore() = 0;
};

}  // namespace trp520
