#include "platform/console_key_press.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "codec/console_keys.h"
#include "platform/terminal.h"

namespace trp520 {
namespace {

// A console's keyboard: `typedBefore` waits when the key wait begins,
// `pressed` comes once it waits.
class InputDouble final : public ConsoleInput {
 public:
  std::deque<ConsoleEvent> typedBefore, pressed;
  int waits = 0;

  bool waitForEvent(std::chrono::milliseconds) override {
    ++waits;
    if (typedBefore.empty() && !pressed.empty()) {
      typedBefore.push_back(pressed.front());
      pressed.pop_front();
    }
    return !typedBefore.empty();
  }
  std::optional<ConsoleEvent> readEvent() override {
    if (typedBefore.empty()) return std::nullopt;
    ConsoleEvent e = typedBefore.front();
    typedBefore.pop_front();
    return e;
  }
  void dropEvents() override { typedBefore.clear(); }
};

ConsoleEvent keyDown(std::uint16_t vk, std::uint16_t scan, char16_t ch, bool down = true) {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Key;
  e.key.down = down;
  e.key.virtualKey = vk;
  e.key.scanCode = scan;
  e.key.character = ch;
  return e;
}

ConsoleEvent resize() {
  ConsoleEvent e;
  e.kind = ConsoleEvent::Kind::Resize;
  return e;
}

// The key pressed at a prompt answers it, and not a release, a modifier
// alone or a resize of the window.
TEST(ConsoleKeyPress, TheFirstKeyPressedAtThePromptAnswersIt) {
  namespace vk = keys::vk;
  struct Case {
    const char* what;
    std::deque<ConsoleEvent> pressed;
    TypedKey want;
  };
  const Case cases[] = {
      {"a letter", {keyDown('Q', 16, u'q')}, {TypedKey::Kind::Text, "q"}},
      {"Enter", {keyDown(vk::kReturn, 28, u'\r')}, {TypedKey::Kind::Enter, ""}},
      {"Esc without a character", {keyDown(vk::kEscape, 1, 0)}, {TypedKey::Kind::Escape, ""}},
      {"an arrow", {keyDown(vk::kUp, 72, 0)}, {TypedKey::Kind::Other, ""}},
      {"after a release, Shift alone and a resize",
       {keyDown('A', 30, u'a', false), keyDown(vk::kShift, 42, 0), resize(), keyDown('X', 45, u'x')},
       {TypedKey::Kind::Text, "x"}},
  };
  for (const auto& c : cases) {
    InputDouble input;
    input.pressed = c.pressed;
    keys::ConsoleKeyDecoder decoder;
    EXPECT_EQ(nextConsoleTypedKey(input, decoder), c.want) << c.what;
  }
}

TEST(ConsoleKeyPress, CtrlCAsAKeyEndsTheWait) {
  InputDouble input;
  input.pressed = {keyDown('C', 46, u'\x03', true)};
  input.pressed.front().key.controlKeys = keys::kLeftCtrlHeld;
  keys::ConsoleKeyDecoder decoder;
  EXPECT_THROW(nextConsoleTypedKey(input, decoder), BreakRequested);
}

// A name typed at a console: each key as typed, whole characters in
// UTF-8, Shift and releases typing nothing; a key typed before the prompt
// is the caller's to drop, so it comes first here.
TEST(ConsoleKeyPress, ANameTypedKeyByKey) {
  namespace vk = keys::vk;
  InputDouble input;
  input.typedBefore = {keyDown('V', 47, u'v')};
  input.pressed = {keyDown(vk::kShift, 42, 0), keyDown('A', 30, u'\u00c3'), keyDown('A', 30, u'a', false),
                   keyDown(vk::kBack, 14, u'\b'), keyDown(vk::kLeft, 75, 0), keyDown(vk::kReturn, 28, u'\r'),
                   keyDown('C', 46, u'\x03')};
  keys::ConsoleKeyDecoder decoder;
  const std::vector<TypedKey> want = {
      {TypedKey::Kind::Text, "v"},           {TypedKey::Kind::Text, "\xc3\x83"}, {TypedKey::Kind::Backspace, ""},
      {TypedKey::Kind::Other, ""},           {TypedKey::Kind::Enter, ""},
  };
  for (const TypedKey& k : want) EXPECT_EQ(nextConsoleTypedKey(input, decoder), k);
  EXPECT_THROW(nextConsoleTypedKey(input, decoder), BreakRequested);  // Ctrl+C as a key
}

// A look at the keyboard gives what was pressed since the last one, never
// waiting: nothing, or one key at each look.
TEST(ConsoleKeyPress, ALookGivesAKeyPressedOrNone) {
  InputDouble input;
  keys::ConsoleKeyDecoder decoder;
  input.typedBefore = {keyDown('Q', 16, u'q', false), resize()};
  EXPECT_EQ(pollConsoleKeyPress(input, decoder), 0);
  input.typedBefore = {keyDown('Q', 16, u'q'), keyDown(keys::vk::kUp, 72, 0)};
  EXPECT_EQ(pollConsoleKeyPress(input, decoder), 'q');
  EXPECT_EQ(pollConsoleKeyPress(input, decoder), '\xE0');
  EXPECT_EQ(pollConsoleKeyPress(input, decoder), 0);
}

}  // namespace
}  // namespace trp520
