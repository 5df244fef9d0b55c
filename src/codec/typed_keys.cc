#include "codec/typed_keys.h"

#include "codec/keys.h"
#include "codec/utf8.h"

namespace trp520 {
namespace {

constexpr char kEscByte = '\x1b';

TypedKey keyOf(TypedKey::Kind kind, std::string text = {}) { return TypedKey{kind, std::move(text)}; }

// How many bytes the UTF-8 character that `lead` begins takes; 0 when it
// begins none.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// A whole character, held from the bytes that made it: a key that writes
// it, or none for a form that is not a character or not one to write.
TypedKey characterKey(const std::string& bytes) {
  std::size_t length = 0;
  const std::optional<char32_t> c = utf8::next(bytes, length);
  // C1 controls (U+0080 to U+009F) write nothing either.
  if (!c || length != bytes.size() || *c < 0xA0) return keyOf(TypedKey::Kind::Other);
  return keyOf(TypedKey::Kind::Text, bytes);
}

}  // namespace

void TerminalKeyDecoder::feed(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (!held_.empty()) {
    if (held_[0] == kEscByte) {
      if (held_.size() == 1) {
        if (byte == '[' || byte == 'O') {
          held_ += byte;
          return;
        }
        // Esc, then a key of its own (Alt with a key sends the same).
        held_.clear();
        keys_.push_back(keyOf(TypedKey::Kind::Escape));
        feed(byte);
        return;
      }
      // A control sequence: parameters and intermediates until its final
      // byte; "ESC O" takes one byte after it (F1 is ESC O P).
      held_ += byte;
      const bool ss3 = held_[1] == 'O';
      if (ss3 || b < 0x20 || b > 0x3F) {
        held_.clear();
        keys_.push_back(keyOf(TypedKey::Kind::Other));
      }
      return;
    }
    if (isContinuation(b)) {
      held_ += byte;
      if (held_.size() == utf8Length(static_cast<unsigned char>(held_[0]))) {
        keys_.push_back(characterKey(held_));
        held_.clear();
      }
      return;
    }
    // A character cut short: it is no key, and this byte begins another.
    held_.clear();
    keys_.push_back(keyOf(TypedKey::Kind::Other));
  }
  if (byte == kEscByte || utf8Length(b) != 0) {
    held_ = std::string(1, byte);
    return;
  }
  if (byte == '\r' || byte == '\n') {
    keys_.push_back(keyOf(TypedKey::Kind::Enter));
  } else if (b == 0x7F || b == 0x08) {
    keys_.push_back(keyOf(TypedKey::Kind::Backspace));
  } else if (b < 0x20 || b >= 0x80) {
    keys_.push_back(keyOf(TypedKey::Kind::Other));
  } else {
    keys_.push_back(keyOf(TypedKey::Kind::Text, std::string(1, byte)));
  }
}

void TerminalKeyDecoder::finish() {
  if (held_.empty()) return;
  keys_.push_back(keyOf(held_ == std::string(1, kEscByte) ? TypedKey::Kind::Escape : TypedKey::Kind::Other));
  held_.clear();
}

std::optional<TypedKey> TerminalKeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  TypedKey k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

TypedKey typedKeyOf(const std::string& key) {
  if (key.size() == 1) {
    switch (key[0]) {
      case keys::kEnter: return keyOf(TypedKey::Kind::Enter);
      case keys::kBackspace: return keyOf(TypedKey::Kind::Backspace);
      case keys::kEsc: return keyOf(TypedKey::Kind::Escape);
      default: break;
    }
  }
  // Controls write nothing.
  const std::optional<char32_t> c = keys::typedCharacter(key);
  if (!c || utf8::isControl(*c)) return keyOf(TypedKey::Kind::Other);
  return keyOf(TypedKey::Kind::Text, utf8::encode(*c));
}

}  // namespace trp520
