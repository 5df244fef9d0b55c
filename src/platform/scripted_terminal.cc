/*
 * Plays queued keys as keyboard input.
 */
#include "platform/scripted_terminal.h"

namespace trp520 {

std::optional<std::string> ScriptedTerminal::readKey(const TextScreen&, std::chrono::microseconds timeout) {
  ++polls_;
  if (keys_.empty()) {
    if (timeout.count() < 0) throw KeysExhausted{};
    return std::nullopt;
  }
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  // Already popped, so after the throw the next call reads the key behind it.
  if (k == std::string(1, keys::kBreak)) throw BreakRequested{0};
  return k;
}

}  // namespace trp520
