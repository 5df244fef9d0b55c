#include "codec/typed_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace trp520 {
namespace {

using Kind = TypedKey::Kind;

TypedKey text(std::string t) { return TypedKey{Kind::Text, std::move(t)}; }
TypedKey key(Kind k) { return TypedKey{k, {}}; }

std::vector<TypedKey> keysOf(const std::string& bytes) {
  TerminalKeyDecoder d;
  std::vector<TypedKey> got;
  for (char b : bytes) {
    d.feed(b);
    while (auto k = d.take()) got.push_back(*k);
  }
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

ConsoleKeyEvent event(std::uint16_t virtualKey, char16_t ch, bool down = true) {
  ConsoleKeyEvent e;
  e.virtualKey = virtualKey;
  e.character = ch;
  e.down = down;
  return e;
}

TEST(TypedKeys, AConsolesEventsGiveWholeKeys) {
  struct Case {
    const char* what;
    std::vector<ConsoleKeyEvent> events;
    std::vector<TypedKey> want;
  };
  const Case cases[] = {
      {"Shift, then a capital", {event(keys::vk::kShift, 0), event('A', u'A')}, {text("A")}},
      {"a letter's release types nothing", {event('A', u'a', false)}, {}},
      {"a-tilde in UTF-8, whatever the code page", {event('A', u'\u00e3')}, {text("\xc3\xa3")}},
      {"a character beyond 16 bits", {event(0, u'\xd83d'), event(0, u'\xde00')}, {text("\xf0\x9f\x98\x80")}},
      {"Enter, Backspace, Esc",
       {event(keys::vk::kReturn, u'\r'), event(keys::vk::kBack, u'\b'), event(keys::vk::kEscape, 0)},
       {key(Kind::Enter), key(Kind::Backspace), key(Kind::Escape)}},
      {"an arrow, a Tab", {event(keys::vk::kLeft, 0), event(keys::vk::kTab, u'\t')},
       {key(Kind::Other), key(Kind::Other)}},
  };
  for (const auto& c : cases) {
    ConsoleTypedKeys d;
    std::vector<TypedKey> got;
    for (const auto& e : c.events)
      if (auto k = d.decode(e)) got.push_back(*k);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

}  // namespace
}  // namespace trp520
