#include "platform/key_press.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520 {

namespace {

// The terminal's settings as they were, put back on every way out.
class KeyMode {
 public:
  // `waits`: a read waits for a key; otherwise it gives what there is.
  explicit KeyMode(bool waits = true) : ok_(::tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!ok_) return;
    termios t = saved_;
    // No line editing, no echo; signals still raised by Ctrl+C.
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = waits ? 1 : 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
    ::tcflush(STDIN_FILENO, TCIFLUSH);
  }
  ~KeyMode() {
    if (ok_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  termios saved_{};
  bool ok_;
};

class TerminalKeyWatch final : public KeyWatch {
 public:
  TerminalKeyWatch() : mode_(false) {}
  char poll() override {
    char c = 0;
    return ::read(STDIN_FILENO, &c, 1) == 1 ? c : 0;
  }

 private:
  KeyMode mode_;
};

class TerminalKeyTyping final : public KeyTyping {
 public:
  TypedKey next() override {
    for (;;) {
      if (std::optional<TypedKey> k = decoder_.take()) return *k;
      if (int sig = signals::pending()) throw BreakRequested{sig};
      // Esc alone, or the start of an arrow's sequence: the bytes of one
      // key come together, so a short quiet says which.
      if (decoder_.holdsPart()) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int r = ::poll(&p, 1, 50);
        if (r == 0) {
          decoder_.finish();
          continue;
        }
        if (r < 0 && errno == EINTR) continue;
      }
      char c = 0;
      const ssize_t n = ::read(STDIN_FILENO, &c, 1);
      if (n == 1) {
        decoder_.feed(c);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      decoder_.finish();
      if (std::optional<TypedKey> k = decoder_.take()) return *k;
      return TypedKey{TypedKey::Kind::Ended, {}};
    }
  }

 private:
  KeyMode mode_;
  TerminalKeyDecoder decoder_;
};

}  // namespace

std::unique_ptr<KeyTyping> typeKeys() { return std::make_unique<TerminalKeyTyping>(); }

std::unique_ptr<KeyWatch> watchKeys() { return std::make_unique<TerminalKeyWatch>(); }

}  // namespace trp520
