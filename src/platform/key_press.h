// One key from the terminal on standard input, for the prompts of the
// commands (trp520 read, program): no Enter needed and nothing echoed.
// The terminal's own settings are put back after the wait, however it
// ends. Keys typed before the wait (during a transfer) are dropped first,
// so only a key pressed at the prompt answers it.
#pragma once

#include <memory>

#include "codec/typed_keys.h"

namespace trp520 {

// The first byte of the key pressed; 0 when the input has ended. Ctrl+C
// and the ending signals throw BreakRequested (platform/terminal.h) once
// signals::install() is in force; the terminal still raises them itself.
// REQUIRES: standard input is a terminal.
char readKeyPress();

// The keyboard watched while something else goes on (a programming
// station's ports at work): for as long as it lives the terminal is in the
// mode of readKeyPress (no line editing, no echo, Ctrl+C still a signal),
// and its settings are put back when it goes, however the run ends.
class KeyWatch {
 public:
  virtual ~KeyWatch() = default;
  // The first byte of a key pressed since the last look, without waiting;
  // 0 when none was.
  virtual char poll() = 0;
};

// REQUIRES: standard input is a terminal.
std::unique_ptr<KeyWatch> watchKeys();

// Keys typed at a prompt one after another (a name, then Enter): for as
// long as it lives the terminal is in the mode of readKeyPress, and the
// keys typed before it began are dropped, once: a name typed fast keeps
// every letter.
class KeyTyping {
 public:
  virtual ~KeyTyping() = default;
  // The next key, waiting for it; Kind::Ended when the input has ended.
  // Ctrl+C and the ending signals throw BreakRequested, as in readKeyPress.
  virtual TypedKey next() = 0;
};

// REQUIRES: standard input is a terminal.
std::unique_ptr<KeyTyping> typeKeys();

}  // namespace trp520
