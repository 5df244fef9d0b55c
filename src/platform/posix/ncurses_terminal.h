// The real terminal: ncurses mirrors the text screen at the top left of
// the terminal and reads the keyboard. Construction fails with a clear
// message (TerminalUnavailable) when there is no usable terminal.
//
// Signal handling must be in place before construction (see signals.h):
// ncurses leaves alone the signals that already have handlers, so its
// own handlers, which call _exit, never skip the program's clean-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/real_terminal.h"
#include "platform/screen_mirror.h"

namespace trp520 {

class NcursesTerminal final : public RealTerminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  std::optional<std::string> readKey(const TextScreen& screen, std::chrono::microseconds timeout) override;
  std::optional<std::string> readKeyWithin(const TextScreen& screen, int polls,
                                           std::chrono::microseconds pace) override;
  std::chrono::microseconds refresh(const TextScreen& screen) override;
  void show(const TextScreen& screen) override;
  void dropTypeAhead() override;
  void beep() override;
  void checkBreak() override;
  int inputFd() const override { return 0; }
  void setBreakSignal(bool on) override;

  // Ends curses mode and restores the terminal; safe to call twice.
  void restore() override;
  // CP437 text as the terminal shows it outside curses (UTF-8, or ASCII
  // stand-ins), for lines printed once it is restored.
  std::string plainText(const std::string& cp437Text) const override;

 private:
  void paint(const TextScreen& screen, bool force);
  bool tooSmall() const;
  // Whether the terminal shows `screen` as it is now.
  bool mirrors(const TextScreen& screen) const;
  std::optional<std::string> translate(int rc, unsigned int ch);
  std::string afterEscape();

  void* screen_ = nullptr;  // SCREEN*
  bool utf8_ = false;
  bool active_ = false;
  ScreenMirror mirror_;
  // The terminal went away while keys typed before were still unread.
  bool hungUp_ = false;
};

}  // namespace trp520
