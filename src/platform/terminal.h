// The keyboard, the beeper and the mirror of the text screen. The real
// adapter is ncurses; tests use a scripted double.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "codec/text_screen.h"

namespace trp520 {

// Thrown out of a key wait when the program must end at once: the break
// key (Ctrl+C), SIGTERM or SIGHUP. The shell restores the terminal.
struct BreakRequested {
  int signal = 0;  // 0 for the break key
};

// The shortest time between two mirrors of a screen that keeps changing.
inline constexpr std::chrono::microseconds kRepaintInterval{40000};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Waits up to `timeout` for a key (a negative timeout waits without
  // bound); mirrors `screen` first if it changed. Throws BreakRequested.
  virtual std::optional<std::string> readKey(const TextScreen& screen,
                                             std::chrono::microseconds timeout) = 0;
  // A counted wait: what `polls` calls of readKey(screen, pace) would
  // give, the first key or nothing once they have all passed. The real
  // terminals wait once, for the key or for polls x pace, so the wait
  // costs no wake-ups; a double may poll as many times as it says.
  virtual std::optional<std::string> readKeyWithin(const TextScreen& screen, int polls,
                                                   std::chrono::microseconds pace) {
    for (int i = 0; i < polls; ++i)
      if (auto k = readKey(screen, pace)) return k;
    return std::nullopt;
  }
  // Mirrors the screen if it changed, but at most every kRepaintInterval
  // (used while a transfer runs, when the screen changes for every
  // character). Returns how long a change held back waits for its turn:
  // call again by then; zero when the terminal shows the screen.
  virtual std::chrono::microseconds refresh(const TextScreen& screen) = 0;
  // Mirrors the screen now, held back or not (before a wait that gives no
  // key wait a chance to draw it).
  virtual void show(const TextScreen& screen) { refresh(screen); }
  virtual void beep() = 0;
  // Called when the break key or a signal is seen outside a key wait
  // (for example while a serial read blocks). Throws BreakRequested if so.
  virtual void checkBreak() {}
  // With `on`, the break key (Ctrl+C) raises SIGINT instead of arriving
  // as a key, so it interrupts a blocking read that watches no keyboard.
  virtual void setBreakSignal(bool on) { (void)on; }
  // Throws away keys typed ahead and not read yet (those typed while a
  // transfer ran, when the keyboard is not read).
  virtual void dropTypeAhead() {}
  // The file descriptor of the keyboard, or -1 (used to wait on the
  // keyboard and a serial port together).
  virtual int inputFd() const { return -1; }
  // Whether a key waits to be read, without reading it (for a port that
  // looks at the line and the keyboard by turns).
  virtual bool keyWaiting() { return false; }
};

// While it lives, the break key raises SIGINT (setBreakSignal), so a
// system call that waits, such as a read from a network mount, returns and
// the program can end.
class BreakKeyAsSignal {
 public:
  explicit BreakKeyAsSignal(Terminal& t) : t_(t) { t_.setBreakSignal(true); }
  ~BreakKeyAsSignal() { t_.setBreakSignal(false); }
  BreakKeyAsSignal(const BreakKeyAsSignal&) = delete;
  BreakKeyAsSignal& operator=(const BreakKeyAsSignal&) = delete;

 private:
  Terminal& t_;
};

}  // namespace trp520
