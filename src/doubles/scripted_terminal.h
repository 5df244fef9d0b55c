// A terminal double for tests and fuzzing: keys come from a script, beeps
// are counted, nothing is drawn. When the script is used up, a key wait
// throws KeysExhausted so a headless run ends where the keys end.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/keys.h"
#include "platform/terminal.h"

namespace trp520 {

struct KeysExhausted {};

class ScriptedTerminal final : public Terminal {
 public:
  ScriptedTerminal() = default;

  // Each character of `text` is one key.
  void type(std::string_view text) {
    for (char c : text) keys_.push_back(std::string(1, c));
  }
  // UTF-8 `text`, one key per character, in the keys' own forms (as the
  // real terminal delivers them, keys.h).
  void typeText(std::string_view text);
  // `line` followed by Enter.
  void typeLine(std::string_view line) {
    type(line);
    keys_.push_back(std::string(1, keys::kEnter));
  }
  void press(std::string key) { keys_.push_back(std::move(key)); }
  void pressScan(int scan) { keys_.push_back(keys::extended(scan)); }
  bool empty() const { return keys_.empty(); }
  std::size_t pending() const { return keys_.size(); }

  int beeps() const { return beeps_; }
  int polls() const { return polls_; }
  // Runs at every poll, before the key is taken: lets a test look at the
  // screen while a wait is under way.
  std::function<void(const TextScreen&)> onPoll;

  std::optional<std::string> readKey(const TextScreen& screen, std::chrono::microseconds timeout) override;
  std::chrono::microseconds refresh(const TextScreen&) override { return std::chrono::microseconds(0); }
  void beep() override { ++beeps_; }

 private:
  std::deque<std::string> keys_;
  int beeps_ = 0;
  int polls_ = 0;
};

}  // namespace trp520
