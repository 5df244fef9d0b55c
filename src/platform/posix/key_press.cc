#include "platform/key_press.h"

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

}  // namespace

std::unique_ptr<KeyWatch> watchKeys() { return std::make_unique<TerminalKeyWatch>(); }

char readKeyPress() {
  KeyMode mode;
  for (;;) {
    if (int sig = signals::pending()) throw BreakRequested{sig};
    char c = 0;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n == 0 || errno != EINTR) return 0;
  }
}

}  // namespace trp520
