// One key from the terminal on standard input, for the prompts of the
// commands (trp520 read, program): no Enter needed and nothing echoed.
// The terminal's own settings are put back after the wait, however it
// ends. Keys typed before the wait (during a transfer) are dropped first,
// so only a key pressed at the prompt answers it.
#pragma once

namespace trp520 {

// The first byte of the key pressed; 0 when the input has ended. Ctrl+C
// and the ending signals throw BreakRequested (platform/terminal.h) once
// signals::install() is in force; the terminal still raises them itself.
// REQUIRES: standard input is a terminal.
char readKeyPress();

}  // namespace trp520
