// Sets Program::openPrinter from --printer:
//   (empty)      the spooler's default printer, raw (ESC/P printers)
//   lp:QUEUE     that spooler queue, raw ("lp:" alone: the default printer)
//   text         the spooler's default printer, as a plain-text job
//   text:QUEUE   that queue, as a plain-text job (office printers)
//   NAME.pdf     a PDF file (any case of ".pdf")
//   PATH         a file or device path that takes the raw bytes
// A file named like one of the others is given with a directory:
// "./lp:x", "./text".
#pragma once

#include <string>

#include "program/program.h"

namespace trp520 {

struct PrinterDestination {
  enum class Kind { Spooler, TextSpooler, Pdf, Path } kind = Kind::Spooler;
  std::string name;  // the queue (empty: the default printer) or the path
};

PrinterDestination parsePrinterDestination(const std::string& option);
// The opener for one destination.
PrinterOpener realPrinterOpener(const PrinterDestination& destination);
void wireRealPrinter(Program& p, const std::string& printer);

}  // namespace trp520
