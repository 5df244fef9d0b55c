// The machine's printers, as the shell wires them in (--printer): a job
// of the system's print spooler, or a file or device path, both taking the
// listing's bytes raw (ESC/P as written); or the listing as plain text for
// a printer that does not speak ESC/P. All report failures by error number
// (platform/printer.h). PDF files: platform/pdf_printer.h.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace trp520 {

// A raw job for the spooler's printer `queue` (empty: the default
// printer); nullptr and `error` set when the job cannot be started.
std::unique_ptr<PrinterSink> openSpoolerPrinter(const std::string& queue, int& error);

// The listing's plain text on the spooler's printer `queue` (empty: the
// default printer), set so that its widest line fits an A4 page; nullptr
// and `error` set when the job cannot be started.
std::unique_ptr<PrinterSink> openTextSpoolerPrinter(const std::string& queue, int& error);

// The listing written into a file (replaced only once complete) or
// straight into a device; nullptr and `error` set when it cannot be opened.
std::unique_ptr<PrinterSink> openPathPrinter(const std::string& path, int& error);

// Why a job of the spooler's printer `queue` (empty: the default printer)
// failed with `error`, and what to check, in the technician's words;
// `note` is the printer's own account (PrinterSink::failureNote).
std::string spoolerProblem(const std::string& queue, int error, const std::string& note = {});

}  // namespace trp520
