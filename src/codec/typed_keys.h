// The keys of something typed at a prompt (a radio's name between the
// radios of a series), as a small line editor wants them: whole
// characters in UTF-8, and the few keys that edit. From the bytes a
// terminal sends, or from a console's key events. Pure.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "codec/console_keys.h"

namespace trp520 {

struct TypedKey {
  enum class Kind {
    Text,       // a character that can be written: `text` holds its UTF-8
    Enter,      // Enter (CR or LF)
    Backspace,  // Backspace or Delete-left (DEL, BS)
    Escape,     // Esc alone
    Other,      // any other key: an arrow, a function key, a control character
    Ended,      // the input has ended: no key will come
  };
  Kind kind = Kind::Other;
  std::string text;
  bool operator==(const TypedKey&) const = default;
};

// A terminal's bytes, as they come, into keys. An escape byte may begin
// a key's sequence (ESC [ A for Up) or be Esc itself: the bytes after it
// tell, and when none follow soon the reader says so with finish().
class TerminalKeyDecoder {
 public:
  void feed(char byte);
  // No more bytes came for now: what is held (an Esc, a character cut
  // short) becomes its key.
  void finish();
  // Whether part of a key is held, waiting for the bytes that complete it.
  bool holdsPart() const { return !held_.empty(); }
  // The next whole key, in the order typed.
  std::optional<TypedKey> take();

 private:
  void decideHeld(bool final);
  std::string held_;
  std::deque<TypedKey> keys_;
};

// A console's key events into keys: the character of a key going down,
// whatever the code page (a character beyond 16 bits comes as two events,
// which give one key). Ctrl+C as a key is not decoded here: the caller
// takes it as the break it is.
class ConsoleTypedKeys {
 public:
  std::optional<TypedKey> decode(const ConsoleKeyEvent& e);

 private:
  char16_t highSurrogate_ = 0;
};

}  // namespace trp520
