// The terminal the program runs in: the mirror of the text screen and the
// keyboard of the machine (ncurses on POSIX, the console on Windows).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/terminal.h"

namespace trp520 {

// There is no terminal the program can draw on (not a terminal, an
// unknown or unusable terminal type); what() says why in one line.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RealTerminal : public Terminal {
 public:
  // Leaves full-screen mode and gives the terminal back as it was; safe to
  // call twice (the destructor does it too).
  virtual void restore() = 0;
  // CP437 text as the terminal shows it once restored, for the lines
  // printed after the program ends.
  virtual std::string plainText(const std::string& cp437Text) const = 0;
};

// Takes over the terminal of standard input and output. Throws
// TerminalUnavailable. REQUIRES: signals::install() has run.
std::unique_ptr<RealTerminal> openRealTerminal();

}  // namespace trp520
