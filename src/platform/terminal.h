// The keyboard, the beeper and the mirror of the text screen. The real
// adapter is ncurses; tests use a scripted double.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/text_screen.h"

namespace trp520 {

// Thrown out of a key wait when the program must end at once: the break
// key (Ctrl+C), SIGTERM or SIGHUP. The shell restores the terminal.
struct BreakRequested {
  int signal = 0;  // 0 for the break key
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Waits up to `timeout` for a key (a negative timeout waits without
  // bound); mirrors `screen` first if it changed. Throws BreakRequested.
  virtual std::optional<std::string> readKey(const TextScreen& screen,
                                             std::chrono::microseconds timeout) = 0;
  // Mirrors the screen now if it changed (used while a transfer runs).
  virtual void refresh(const TextScreen& screen) = 0;
  virtual void beep() = 0;
  // Called when the break key or a signal is seen outside a key wait
  // (for example while a serial read blocks). Throws BreakRequested if so.
  virtual void checkBreak() {}
  // With `on`, the break key (Ctrl+C) raises SIGINT instead of arriving
  // as a key, so it interrupts a blocking read that watches no keyboard.
  virtual void setBreakSignal(bool on) { (void)on; }
  // The file descriptor of the keyboard, or -1 (used to wait on the
  // keyboard and a serial port together).
  virtual int inputFd() const { return -1; }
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
