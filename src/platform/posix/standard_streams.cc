#include "platform/standard_streams.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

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
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return 0;
  return ws.ws_col;
}

void useUtf8Output() {}

std::optional<std::string> environmentVariable(const char* name) {
  if (const char* v = std::getenv(name)) return std::string(v);
  return std::nullopt;
}

bool terminalTakesCursorMoves(StandardStream s) { return isTerminal(s); }

}  // namespace trp520
