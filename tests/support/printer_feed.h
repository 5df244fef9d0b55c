// A long listing for printers that take it too slowly: 1 MB in pieces of
// 64 kB, so a deadline for the whole listing shows up however much each
// write gets through.
#pragma once

#include "platform/printer.h"

namespace trp520::testing {

// Writes up to 1 MB to `printer`, stopping at the first write that fails.
// Returns that write's error number (0 when every piece went out), and in
// `writes` how many writes were made.
int feedSlowPrinter(PrinterSink& printer, int& writes);

}  // namespace trp520::testing
