#include "platform/key_press.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "codec/console_keys.h"

#include "platform/console_key_press.h"
#include "platform/windows/win32_console.h"

namespace trp520 {
namespace {

// Standard input's console for a prompt's keys, read as the screens read it
// (key events): no line editing and no echo while it lasts, Ctrl+C still
// the console's (the break signal, platform/signals.h), the modes as they
// were afterwards.
class StandardInput final : public ConsoleInput {
 public:
  StandardInput() : in_(GetStdHandle(STD_INPUT_HANDLE)) {
    console_ = GetConsoleMode(in_, &saved_) != 0;
    if (console_) SetConsoleMode(in_, ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS);
  }
  ~StandardInput() override {
    if (console_) SetConsoleMode(in_, saved_);
  }
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

  bool console() const { return console_; }
  bool waitForEvent(std::chrono::milliseconds timeout) override {
    const DWORD r = WaitForSingleObject(in_, static_cast<DWORD>(timeout.count()));
    if (r == WAIT_FAILED) Sleep(static_cast<DWORD>(timeout.count()));  // never a busy loop
    return r == WAIT_OBJECT_0;
  }
  std::optional<ConsoleEvent> readEvent() override { return readConsoleEvent(in_); }
  void dropEvents() override { FlushConsoleInputBuffer(in_); }

 private:
  HANDLE in_;
  DWORD saved_ = 0;
  bool console_ = false;
};

// The console's keys looked at without waiting, in the modes of a
// prompt's keys for as long as the watch lives.
class ConsoleKeyWatch final : public KeyWatch {
 public:
  ConsoleKeyWatch() { input_.dropEvents(); }
  char poll() override { return input_.console() ? pollConsoleKeyPress(input_, decoder_) : 0; }

 private:
  StandardInput input_;
  keys::ConsoleKeyDecoder decoder_;
};

// The console's keys one after another, in the modes above for as long
// as it lives; the events typed before it began dropped once.
class ConsoleKeyTyping final : public KeyTyping {
 public:
  ConsoleKeyTyping() { input_.dropEvents(); }
  TypedKey next() override {
    if (!input_.console()) return TypedKey{TypedKey::Kind::Ended, {}};
    return nextConsoleTypedKey(input_, decoder_);
  }

 private:
  StandardInput input_;
  keys::ConsoleKeyDecoder decoder_;
};

}  // namespace

std::unique_ptr<KeyTyping> typeKeys() { return std::make_unique<ConsoleKeyTyping>(); }

std::unique_ptr<KeyWatch> watchKeys() { return std::make_unique<ConsoleKeyWatch>(); }

}  // namespace trp520
