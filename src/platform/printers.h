// The machine's printers, as the shell wires them in (--printer): a job
// of the system's print spooler, or a file or device path. Both take the
// listing's bytes raw (ESC/P as written) and report failures by error
// number (platform/printer.h).
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace trp520 {

// A raw job for the spooler's printer `queue` (empty: the default
// printer); nullptr and `error` set when the job cannot be started.
std::unique_ptr<PrinterSink> openSpoolerPrinter(const std::string& queue, int& error);

// The listing written into a file (replaced only once complete) or
// straight into a device; nullptr and `error` set when it cannot be opened.
std::unique_ptr<PrinterSink> openPathPrinter(const std::string& path, int& error);

}  // namespace trp520
