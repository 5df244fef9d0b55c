#include "doubles/scripted_terminal.h"

#include "codec/utf8.h"

namespace trp520 {

void ScriptedTerminal::typeText(std::string_view text) {
  while (!text.empty()) {
    std::size_t length = 1;
    if (auto c = utf8::next(text, length))
      if (std::string k = keys::typedKey(*c); !k.empty()) keys_.push_back(std::move(k));
    text.remove_prefix(length);
  }
}

std::optional<std::string> ScriptedTerminal::readKey(const TextScreen& screen, std::chrono::microseconds timeout) {
  ++polls_;
  if (onPoll) onPoll(screen);
  if (keys_.empty()) {
    if (timeout.count() < 0) throw KeysExhausted{};
    return std::nullopt;
  }
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  if (k == std::string(1, keys::kBreak)) throw BreakRequested{0};
  return k;
}

}  // namespace trp520
