/*
 * Edits one line of typed text and decides what it answers. press() takes a key at a time, changes
 * the name and adds to echo_ what the terminal must show for it. The caller collects that with
 * takeEcho() after a key, and reads name() once press() gives Step::Named.
 */
#include "commands/name_prompt.h"

namespace trp520::commands {

namespace {
constexpr const char* kRubOut = "\b \b";
}

// The first switch holds only while nothing is typed, also after all was rubbed out: "q" ends the
// series there but is a letter in "Aqua".
NamePrompt::Step NamePrompt::press(const TypedKey& key) {
  using Kind = TypedKey::Kind;
  if (key.kind == Kind::Ended) return Step::Ended;
  if (typed_.empty()) {
    switch (key.kind) {
      case Kind::Enter: return Step::Named;
      case Kind::Text:
        if (key.text == "q" || key.text == "Q") return Step::Ended;
        if (key.text == " ") return Step::Unnamed;
        break;
      case Kind::Backspace: return Step::Typing;  // a name rubbed out once too often
      default: return Step::Unnamed;
    }
  }
  switch (key.kind) {
    case Kind::Enter: return Step::Named;
    case Kind::Text:
      // Counts characters, not bytes, so accented names get the same room. A key too many only
      // rings the bell.
      if (characters_ >= kLongestName) {
        echo_ += '\a';
        break;
      }
      typed_ += key.text;
      ++characters_;
      echo_ += key.text;
      break;
    case Kind::Backspace: rubOutLast(); break;
    case Kind::Escape:
      while (!typed_.empty()) rubOutLast();
      break;
    default: break;  // an arrow in a name does nothing
  }
  return Step::Typing;
}

void NamePrompt::rubOutLast() {
  if (typed_.empty()) return;
  // The whole last character, however many bytes it takes.
  std::size_t cut = typed_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(typed_[cut]) & 0xC0) == 0x80) --cut;
  // "S\xc3\xa3" is cut at 1: both bytes go, for one character and one rub-out.
  typed_.erase(cut);
  --characters_;
  echo_ += kRubOut;
}

std::string NamePrompt::name() const {
  const auto first = typed_.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return typed_.substr(first, typed_.find_last_not_of(' ') - first + 1);
}

std::string NamePrompt::takeEcho() {
  std::string e;
  e.swap(echo_);
  return e;
}

}  // namespace trp520::commands
