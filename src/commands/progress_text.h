// The progress of a transfer as text, from the bytes done, the total and
// the time it has taken so far: a bar redrawn in place on a terminal, and
// plain lines for a file or a pipe. Pure.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace trp520::commands {

// "Programando [############------------]  640 de 1280 bytes  50%  faltam 0:07"
// The time left is the rest at the rate measured so far ("faltam --:--"
// until there is one); once every byte is done, the time it took ("em
// 0:13"). In a terminal of `columns` columns (0: not known) the text
// keeps off its last column, so the terminal never wraps it: a narrower
// one gets a shorter bar, then no time, then no byte counts. Every call
// for one label and width gives a text of the same length, so each one
// overwrites the last.
std::string progressBar(std::string_view label, int done, int total, std::chrono::milliseconds elapsed,
                        int columns = 0);

// "Programando: 256 de 1280 bytes (20%)"
std::string progressLine(std::string_view label, int done, int total);

// M:SS, the seconds rounded up (a time left of 0.2 s is "0:01").
std::string minutesAndSeconds(std::chrono::milliseconds t);

}  // namespace trp520::commands
