// The terminal over a cell console (cell_console.h): the text screen is
// mirrored cell for cell at the top left of the console (code page 437 as
// its Unicode characters, the four colour pairs as console attributes),
// and key events become the program's keys (console_keys.h). The real
// adapter of Windows; tests drive it through a console double.
//
// Like the ncurses adapter it repaints only when the program waits for a
// key or asks for a refresh (at most every kRepaintInterval), shows a
// message while the console is smaller than 80x25 and takes no keys
// then, and ends a wait with BreakRequested for Ctrl+C or a signal of
// platform/signals.h.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "codec/console_keys.h"
#include "platform/cell_console.h"
#include "platform/real_terminal.h"
#include "platform/screen_mirror.h"

namespace trp520 {

// The console attributes of a colour pair: 7 on 0, 15 on 0, 0 on 7; the
// blinking pair shows as 15 on 0 (a console cell has no blink).
std::uint16_t consoleAttributes(Colour c);

class CellConsoleTerminal final : public RealTerminal {
 public:
  explicit CellConsoleTerminal(std::unique_ptr<CellConsole> console);
  ~CellConsoleTerminal() override;
  CellConsoleTerminal(const CellConsoleTerminal&) = delete;
  CellConsoleTerminal& operator=(const CellConsoleTerminal&) = delete;

  std::optional<std::string> readKey(const TextScreen& screen, std::chrono::microseconds timeout) override;
  std::optional<std::string> readKeyWithin(const TextScreen& screen, int polls,
                                           std::chrono::microseconds pace) override;
  std::chrono::microseconds refresh(const TextScreen& screen) override;
  void show(const TextScreen& screen) override;
  void beep() override;
  void checkBreak() override;
  void setBreakSignal(bool on) override;
  void dropTypeAhead() override;
  bool keyWaiting() override;

  void restore() override;
  std::string plainText(const std::string& cp437Text) const override;

 private:
  void paint(const TextScreen& screen, bool force);
  // Asks the console for its size (a system call: only when events come
  // or a wait sleeps).
  void updateSize() { size_ = console_->size(); }
  bool tooSmall() const;
  bool mirrors(const TextScreen& screen) const;
  // Reads the events that wait: a resize repaints, keys are queued.
  void takeEvents(const TextScreen& screen);
  std::optional<std::string> nextKey();

  std::unique_ptr<CellConsole> console_;
  CellConsole::Size size_;
  keys::ConsoleKeyDecoder decoder_;
  std::deque<std::string> keys_;  // decoded, not read yet (auto-repeat gives several)
  bool active_ = true;
  ScreenMirror mirror_;
};

}  // namespace trp520
