/*
 * Drives the program loop with scripted keys, turns the way it ended into flags, and reads the
 * result off the virtual screen.
 */
#include "tests/support/headless.h"

#include <cstdio>

namespace trp520::testing {

Headless::Headless() = default;

HeadlessRun Headless::run(Next first) {
  HeadlessRun r;
  try {
    r.result = runProgram(program, first);
    r.exited = r.result.exitStatus == 0;
  } catch (const KeysExhausted&) {
    r.keysExhausted = true;
  } catch (const BreakRequested&) {
    r.broke = true;
  }
  // Read after the handlers, so it is set whether the loop returned or threw.
  r.stoppedAt = program.current;
  return r;
}

std::string Headless::rowTrimmed(int r) const {
  std::string s = row(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Only a row starting with the prefix counts, not one containing it further along; the topmost
// such row wins.
std::string Headless::reportedError() const {
  for (int r = 1; r <= TextScreen::kRows; ++r)
    if (row(r).rfind("Erro ", 0) == 0) return rowTrimmed(r);
  return {};
}

bool Headless::shows(const std::string& text) const {
  for (int r = 1; r <= TextScreen::kRows; ++r)
    if (row(r).find(text) != std::string::npos) return true;
  return false;
}

std::string Headless::dump() const {
  std::string s;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2d|", r);
    s += buf + rowTrimmed(r) + "\n";
  }
  return s;
}

}  // namespace trp520::testing
