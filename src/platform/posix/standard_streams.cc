/*
 * Answers questions about the standard streams and the environment afresh on each call, from
 * isatty, the terminal's window size and getenv, and keeps no state between calls.
 */
#include "platform/standard_streams.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace trp520 {

bool isTerminal(StandardStream s) {
  switch (s) {
    case StandardStream::Input: return ::isatty(STDIN_FILENO) == 1;
    case StandardStream::Output: return ::isatty(STDOUT_FILENO) == 1;
    case StandardStream::Error: return ::isatty(STDERR_FILENO) == 1;
  }
  return false;
}

int terminalColumns(StandardStream s) {
  const int fd = s == StandardStream::Input ? STDIN_FILENO : s == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  winsize ws{};
  // A stream redirected to a file or pipe has no window size: the call fails and the answer is 0
  // columns.
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return 0;
  return ws.ws_col;
}

void useUtf8Output() {}

std::optional<std::string> environmentVariable(const char* name) {
  if (const char* v = std::getenv(name)) return std::string(v);
  return std::nullopt;
}

std::unique_ptr<CursorMoves> takeCursorMoves(StandardStream s) {
  const char* term = std::getenv("TERM");
  // Even on a terminal, a TERM that is unset, empty or "dumb" gives a null pointer.
  if (!isTerminal(s) || term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return nullptr;
  return std::make_unique<CursorMoves>();
}

}  // namespace trp520
