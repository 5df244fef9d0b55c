// The terminal of a command (trp520 CMD ...): nobody is at a keyboard and
// nothing is drawn; the screens' text stays on the virtual screen for the
// command to read. A wait for a key that has a time limit passes at once
// with no key; a wait without one means the step needs an answer nobody
// can give, and throws KeyWanted with the screen as it stands. The break
// key and the signals of platform/signals.h end the command as they end
// the program (BreakRequested).
#pragma once

#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520 {

struct KeyWanted {};

class HeadlessTerminal final : public Terminal {
 public:
  std::optional<std::string> readKey(const TextScreen&, std::chrono::microseconds timeout) override {
    checkBreak();
    if (timeout.count() < 0) throw KeyWanted{};
    return std::nullopt;
  }
  std::chrono::microseconds refresh(const TextScreen&) override { return std::chrono::microseconds(0); }
  void beep() override {}
  void checkBreak() override {
    if (const int s = signals::pending(); s != 0) throw BreakRequested{s};
  }
};

}  // namespace trp520
