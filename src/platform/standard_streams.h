// What the program's standard streams are connected to, and the
// environment, for the subcommands (a progress bar on a terminal, plain
// lines into a file or a pipe).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace trp520 {

enum class StandardStream { Input, Output, Error };

bool isTerminal(StandardStream s);

// The width in columns of the terminal on `s`, asked anew at every call
// (it may have been resized); 0 when it is no terminal or will not say.
int terminalColumns(StandardStream s);

// The standard cursor moves (ESC [ n A, ESC [ K, ESC [ J) that redraw
// rows in place, on the terminal on `s` for as long as the object lives: a
// Windows console is switched to taking them, and put back as it was when
// the object goes. Null when `s` is no terminal or cannot take them (a
// POSIX terminal whose TERM is unset or "dumb", a console that refuses).
class CursorMoves {
 public:
  virtual ~CursorMoves() = default;
};
std::unique_ptr<CursorMoves> takeCursorMoves(StandardStream s);

// Makes what the program writes to its standard streams (std::cout,
// std::cerr, in UTF-8) read right wherever they go: a POSIX terminal, a
// file and a pipe take the bytes as they are; on Windows a console takes
// the text in UTF-16 (platform/standard_stream_buffer.h), and a file or a
// pipe the same bytes as on POSIX, no line end changed. Call once at
// start-up.
void useUtf8Output();

// The value of an environment variable, or nothing when it is unset.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace trp520
