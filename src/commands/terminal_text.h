// Text for a terminal that may hold what came from a file (the cells of an
// imported table, a file name): every character that a terminal would act
// on instead of showing is written as an escape, so that a cell cannot
// clear the screen, retitle the window, ring the bell, reorder the line or
// split one message over two lines. Pure.
#pragma once

#include <string>
#include <string_view>

namespace trp520::commands {

// `text` with "\n", "\r" and "\t" for those three, "\xHH" for the other
// C0 controls, DEL and each byte that is no UTF-8, and "\uHHHH" for the C1
// controls, the line and paragraph separators and the marks that change
// the direction of text. Everything else, "\" included, is as it was.
std::string terminalText(std::string_view text);

}  // namespace trp520::commands
