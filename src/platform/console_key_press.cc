#include "platform/console_key_press.h"

#include <chrono>
#include <string>

#include "codec/console_keys.h"
#include "codec/keys.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520 {

char readConsoleKeyPress(ConsoleInput& input) {
  input.dropEvents();
  keys::ConsoleKeyDecoder decoder;
  for (;;) {
    if (int sig = signals::pending()) throw BreakRequested{sig};
    // The console's control handler only sets a flag: look again soon.
    if (!input.waitForEvent(std::chrono::milliseconds(20))) continue;
    while (const std::optional<ConsoleEvent> ev = input.readEvent()) {
      if (ev->kind != ConsoleEvent::Kind::Key) continue;
      const std::optional<std::string> k = decoder.decode(ev->key);
      if (!k || k->empty()) continue;
      if (*k == std::string(1, keys::kBreak)) throw BreakRequested{0};
      return (*k)[0] == '\0' ? '\xE0' : (*k)[0];
    }
  }
}

}  // namespace trp520
