// The PDF printer of a build without the PDF library.
#include "platform/error_numbers.h"
#include "platform/pdf_printer.h"

namespace trp520 {

std::unique_ptr<PrinterSink> openPdfPrinter(const std::string&, int& error, std::chrono::milliseconds) {
  error = err::kDeviceFault;
  return nullptr;
}

bool pdfPrinterAvailable() { return false; }

}  // namespace trp520
