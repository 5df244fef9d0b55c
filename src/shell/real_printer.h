// Sets Program::openPrinter from --printer:
//   (empty)    the spooler's default printer
//   lp:QUEUE   that spooler queue ("lp:" alone: the default printer)
//   PATH       a file or device path (write "./lp:x" for a file named so)
#pragma once

#include <string>

#include "program/program.h"

namespace trp520 {

struct PrinterDestination {
  enum class Kind { Spooler, Path } kind = Kind::Spooler;
  std::string name;  // the queue (empty: the default printer) or the path
};

PrinterDestination parsePrinterDestination(const std::string& option);
// The opener for one destination.
PrinterOpener realPrinterOpener(const PrinterDestination& destination);
void wireRealPrinter(Program& p, const std::string& printer);

}  // namespace trp520
