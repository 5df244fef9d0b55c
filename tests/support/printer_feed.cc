/*
 * Writes 64 KiB chunks until the printer reports an error, stopping after 16 (1 MiB); `writes`
 * includes the failing one.
 */
#include "tests/support/printer_feed.h"

#include <string>

namespace trp520::testing {

int feedSlowPrinter(PrinterSink& printer, int& writes) {
  const std::string chunk(64 * 1024, 'x');
  int e = 0;
  writes = 0;
  while (e == 0 && writes < 16) {
    e = printer.write(chunk);
    ++writes;
  }
  return e;
}

}  // namespace trp520::testing
