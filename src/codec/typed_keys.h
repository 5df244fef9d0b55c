// The keys of something typed at a prompt (a radio's name between the
// radios of a series), as a small line editor wants them: whole
// characters in UTF-8, and the few keys that edit. From the bytes a
// terminal sends, or from the program's keys. Pure.
#pragma once

#include <deque>
#include <optional>
#include <string>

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
  std::string held_;
  std::deque<TypedKey> keys_;
};

// One of the program's keys (keys.h, as the screens read them, from a
// console's key events too: console_keys.h) as a key typed at a prompt:
// a character as itself, whatever code page byte stands for it there.
TypedKey typedKeyOf(const std::string& key);

}  // namespace trp520
