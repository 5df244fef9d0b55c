// The printer as the output device: a byte stream that keeps its own
// column, so that "at column N" works on paper as on the screen. Lines end
// with CR LF, as printers on a parallel port expect. A failed write is
// reported to the handler in force at that write: 57 skips the item and the
// listing goes on; 24 and 25 abandon it with the "not ready" message.
#pragma once

#include <string_view>

#include "console/output_device.h"
#include "platform/printer.h"
#include "report/paper_column.h"

namespace trp520 {

struct Program;

// Error locations of the printer (report range 400-499).
constexpr int kPrinterOpenLocation = 401;     // opening the printer
constexpr int kPrinterCloseLocation = 402;    // finishing the print job
constexpr int kPrinterWriteLocation = 410;    // a write of the listing
constexpr int kPrinterControlLocation = 411;  // printer control bytes

class PrinterOutput final : public OutputDevice {
 public:
  PrinterOutput(Program& p, PrinterSink& sink) : p_(p), sink_(sink) {}

  void write(std::string_view text) override;
  void endLine() override;
  // Forward with blanks on the same line; when the column is already
  // past, a new line first, then blanks up to the column.
  void writeAtColumn(int col, std::string_view text) override;
  bool isPrinter() const override { return true; }

  // Printer control bytes (ESC/P): they take no room on the line.
  void control(std::string_view bytes);

  // The column (1-based) the next character will be printed in.
  int column() const { return col_.column(); }

 private:
  void send(std::string_view bytes, int location);

  Program& p_;
  PrinterSink& sink_;
  PaperColumn col_;
};

}  // namespace trp520
