// A terminal nobody sits at, for screen code that a command runs without
// the screens (the listing of "trp520 show" goes through the code of "P",
// which also writes its notice on the virtual screen): nothing is drawn,
// nothing beeps. A wait for a key means that the code needs an answer
// nobody can give: it throws NoKeyboard, and the command reports that it
// could not go on.
#pragma once

#include "platform/terminal.h"

namespace trp520 {

struct NoKeyboard {};

class NoTerminal final : public Terminal {
 public:
  std::optional<std::string> readKey(const TextScreen&, std::chrono::microseconds) override {
    throw NoKeyboard{};
  }
  std::chrono::microseconds refresh(const TextScreen&) override { return std::chrono::microseconds(0); }
  void beep() override {}
};

}  // namespace trp520
