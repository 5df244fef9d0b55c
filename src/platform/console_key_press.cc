#include "platform/console_key_press.h"

#include <chrono>
#include <string>

#include "codec/keys.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520 {
namespace {

// A key's first byte, in the forms of pollConsoleKeyPress.
char firstByte(const std::string& k) { return k[0] == '\0' ? '\xE0' : k[0]; }

// The next key among the events waiting; nothing once they are used up.
std::optional<std::string> nextKey(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder) {
  while (const std::optional<ConsoleEvent> ev = input.readEvent()) {
    if (ev->kind != ConsoleEvent::Kind::Key) continue;
    std::optional<std::string> k = decoder.decode(ev->key);
    if (k && !k->empty()) return k;
  }
  return std::nullopt;
}

// Waits for a key. Ctrl+C as a key and the ending signals throw.
std::string awaitKey(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder) {
  for (;;) {
    if (int sig = signals::pending()) throw BreakRequested{sig};
    // The console's control handler only sets a flag: look again soon.
    if (!input.waitForEvent(std::chrono::milliseconds(20))) continue;
    if (std::optional<std::string> k = nextKey(input, decoder)) {
      if (*k == std::string(1, keys::kBreak)) throw BreakRequested{0};
      return *k;
    }
  }
}

}  // namespace

char pollConsoleKeyPress(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder) {
  if (!input.waitForEvent(std::chrono::milliseconds(0))) return 0;
  const std::optional<std::string> k = nextKey(input, decoder);
  return k ? firstByte(*k) : 0;
}

TypedKey nextConsoleTypedKey(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder) {
  return typedKeyOf(awaitKey(input, decoder));
}

}  // namespace trp520
