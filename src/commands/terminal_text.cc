/*
 * Walks the text one character at a time and copies it or writes an escape in its place. ASCII is
 * decided by its byte alone; anything higher is decoded as UTF-8 first, so that a C1 control is
 * recognised by its code point and a stray byte is still shown.
 */
#include "commands/terminal_text.h"

#include "codec/utf8.h"

namespace trp520::commands {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void hexByte(std::string& out, unsigned char b) {
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

void hexCharacter(std::string& out, char32_t c) {
  // Four digits are enough, as every character that actsOnTheTerminal picks lies below U+10000.
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 15];
}

// Characters that format or move text rather than show: C1 controls, the
// line and paragraph separators, and the bidirectional marks, embeddings,
// overrides and isolates.
bool actsOnTheTerminal(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text.front());
    std::size_t length = 1;
    if (b < 0x80) {
      switch (b) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // A backslash passes unchanged, so the result cannot be turned back: a typed "\n" and a
        // real line end look the same.
        default:
          if (b < 0x20 || b == 0x7F) hexByte(out, b);
          else out += static_cast<char>(b);
      }
    } else if (const std::optional<char32_t> c = utf8::next(text, length); !c) {
      hexByte(out, b);
    } else if (actsOnTheTerminal(*c)) {
      hexCharacter(out, *c);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace trp520::commands
