// The last resort for a fault in the program itself: an exception that no
// step, no handler and no loop catches (an index out of range, memory
// exhausted). Catching it unwinds the whole run first, so the owners put
// back what they hold on the way out: the terminal leaves curses mode, the
// serial port gets its settings back, a half-written file is dropped.
// Then one plain line on the error output and exit status 1, never
// std::terminate with the terminal left in raw mode.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace trp520 {

// The line for an exception whose what() is `what` (empty: not a
// std::exception).
std::string lastResortLine(std::string_view what);

// Runs `body` and returns its exit status; an exception it lets out is
// caught, its line written to `err`, and 1 returned.
int runWithLastResort(const std::function<int()>& body, std::ostream& err);

}  // namespace trp520
