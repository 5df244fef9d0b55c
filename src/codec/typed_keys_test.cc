/*
 * Checks that a terminal's bytes and the program's own keys both turn into the expected typed
 * keys. Both tests are tables of input and wanted result, compared with TypedKey's defaulted
 * equality, so kind and text must both match. Byte strings go through keysOf, which drives a
 * decoder the way a reader would: feed a byte, take what is whole, finish at the end. The
 * program's keys go straight to typedKeyOf.
 */
#include "codec/typed_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec/keys.h"

namespace trp520 {
namespace {

using Kind = TypedKey::Kind;

TypedKey text(std::string t) { return TypedKey{Kind::Text, std::move(t)}; }
// The empty text counts in the comparison: an Enter or Other key that still carried its bytes
// would not be equal to this one.
TypedKey key(Kind k) { return TypedKey{k, {}}; }

std::vector<TypedKey> keysOf(const std::string& bytes) {
  TerminalKeyDecoder d;
  std::vector<TypedKey> got;
  for (char b : bytes) {
    // Taking after each byte proves that a key spread over several bytes is given once, when it is
    // whole, and not in parts.
    d.feed(b);
    while (auto k = d.take()) got.push_back(*k);
  }
  // Plays the pause after which no byte follows: without it the Esc that ends "a\x1b" would stay
  // held and never reach `got`.
  d.finish();
  while (auto k = d.take()) got.push_back(*k);
  return got;
}

TEST(TypedKeys, ATerminalsBytesGiveWholeKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<TypedKey> want;
  };
  const Case cases[] = {
      {"letters and a blank", "V 7", {text("V"), text(" "), text("7")}},
      {"Enter as CR or LF", "\r\n", {key(Kind::Enter), key(Kind::Enter)}},
      {"Backspace as DEL or BS", "\x7f\b", {key(Kind::Backspace), key(Kind::Backspace)}},
      {"a character of two bytes, one of three", "\xc3\xa3\xe2\x82\xac", {text("\xc3\xa3"), text("\xe2\x82\xac")}},
      {"Esc alone, at the end", "a\x1b", {text("a"), key(Kind::Escape)}},
      {"Esc, then a letter", "\x1bx", {key(Kind::Escape), text("x")}},
      {"an arrow is one key", "\x1b[Dz", {key(Kind::Other), text("z")}},
      {"a key with parameters", "\x1b[3;5~a", {key(Kind::Other), text("a")}},
      {"F1 as ESC O P", "\x1bOPb", {key(Kind::Other), text("b")}},
      {"a control character", "\x01\t", {key(Kind::Other), key(Kind::Other)}},
      {"a character cut short, then a letter", "\xc3q", {key(Kind::Other), text("q")}},
      {"a stray continuation byte", "\xa3r", {key(Kind::Other), text("r")}},
      {"a C1 control writes nothing", "\xc2\x85", {key(Kind::Other)}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.bytes), c.want) << c.what;
}

TEST(TypedKeys, TheProgramsKeysGiveKeysToType) {
  struct Case {
    const char* what;
    std::string key;
    TypedKey want;
  };
  const Case cases[] = {
      {"a letter", "A", text("A")},
      {"e acute as its code page byte", std::string(1, '\x82'), text("\xc3\xa9")},
      {"a-tilde, which the code page lacks, in UTF-8", "\xc3\xa3", text("\xc3\xa3")},
      {"Enter", "\r", key(Kind::Enter)},
      {"Backspace", "\b", key(Kind::Backspace)},
      {"Esc", "\x1b", key(Kind::Escape)},
      {"Tab", "\t", key(Kind::Other)},
      {"an arrow", keys::kUpKey, key(Kind::Other)},
      {"a key the PC has no code for", keys::kUnknownKey, key(Kind::Other)},
  };
  for (const auto& c : cases) EXPECT_EQ(typedKeyOf(c.key), c.want) << c.what;
}

}  // namespace
}  // namespace trp520
