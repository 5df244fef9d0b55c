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
  KeyMode() : ok_(::tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!ok_) return;
    termios t = saved_;
    // No line editing, no echo; signals still raised by Ctrl+C.
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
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

}  // namespace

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
