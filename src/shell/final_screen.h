// What stays on the terminal once the program has ended with something on
// its screen the technician must still see (the fatal report of an
// internal fault, a transfer cut short by the break key): the screen
// itself goes with the terminal's alternate screen, so its rows are
// printed again below the shell's.
#pragma once

#include <string>
#include <vector>

#include "codec/text_screen.h"

namespace trp520 {

// Every row of `screen` that holds more than blanks, as it stands (so the
// progress address stays beside its message), with its trailing blanks
// removed; CP437 bytes. `message` follows as a line of its own when no row
// holds it.
std::vector<std::string> finalScreenLines(const TextScreen& screen, const std::string& message);

}  // namespace trp520
