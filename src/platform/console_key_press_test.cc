#include "platform/console_key_press.h"

#include <gtest/gtest.h>

#include <deque>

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

// The key pressed at the prompt answers it, not one typed before, and not
// a release, a modifier alone or a resize of the window.
TEST(ConsoleKeyPress, TheFirstKeyPressedAtThePromptAnswersIt) {
  namespace vk = keys::vk;
  struct Case {
    const char* what;
    std::deque<ConsoleEvent> pressed;
    char want;
  };
  const Case cases[] = {
      {"a letter", {keyDown('Q', 16, u'q')}, 'q'},
      {"Enter", {keyDown(vk::kReturn, 28, u'\r')}, '\r'},
      {"Esc without a character", {keyDown(vk::kEscape, 1, 0)}, '\x1b'},
      {"an arrow", {keyDown(vk::kUp, 72, 0)}, '\xE0'},
      {"after a release, Shift alone and a resize",
       {keyDown('A', 30, u'a', false), keyDown(vk::kShift, 42, 0), resize(), keyDown('X', 45, u'x')},
       'x'},
  };
  for (const auto& c : cases) {
    InputDouble input;
    input.typedBefore = {keyDown('Z', 44, u'z')};  // typed during the transfer
    input.pressed = c.pressed;
    EXPECT_EQ(readConsoleKeyPress(input), c.want) << c.what;
  }
}

TEST(ConsoleKeyPress, CtrlCAsAKeyEndsTheWait) {
  InputDouble input;
  input.pressed = {keyDown('C', 46, u'\x03', true)};
  input.pressed.front().key.controlKeys = keys::kLeftCtrlHeld;
  EXPECT_THROW(readConsoleKeyPress(input), BreakRequested);
}

}  // namespace
}  // namespace trp520
