// The keys of the terminal on standard input, for the prompts of the
// commands (trp520 read, program) and the keyboard of a programming
// station: no Enter needed and nothing echoed (no line editing, Ctrl+C
// still a signal) while they are taken, and the terminal's own settings
// put back afterwards, however the run ends.
#pragma once

#include <memory>

#include "codec/typed_keys.h"

namespace trp520 {

// The keyboard watched while something else goes on (a programming
// station's ports at work), for as long as it lives.
class KeyWatch {
 public:
  virtual ~KeyWatch() = default;
  // The first byte of a key pressed since the last look, without waiting;
  // 0 when none was.
  virtual char poll() = 0;
};

// REQUIRES: standard input is a terminal.
std::unique_ptr<KeyWatch> watchKeys();

// Keys typed at a prompt one after another (any key to go on; a name,
// then Enter), for as long as it lives. The keys typed before it began
// (during a transfer) are dropped, once, so it is taken before the prompt
// shows: a key pressed the moment the prompt shows answers it, and a name
// typed fast keeps every letter.
class KeyTyping {
 public:
  virtual ~KeyTyping() = default;
  // The next key, waiting for it; Kind::Ended when the input has ended.
  // Ctrl+C and the ending signals throw BreakRequested (platform/terminal.h)
  // once signals::install() is in force; the terminal still raises them.
  virtual TypedKey next() = 0;
};

// REQUIRES: standard input is a terminal.
std::unique_ptr<KeyTyping> typeKeys();

}  // namespace trp520
