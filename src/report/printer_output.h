// The printer as the output device: a byte stream that keeps its own
// column, so that "at column N" works on paper as on the screen. Lines end
// with CR LF, as printers on a parallel port expect. A failed write is
// reported to the handler in force at that write: 57 skips the item and the
// listing goes on; 24 and 25 abandon it with the "not ready" message.
#pragma once

#include <string_view>

#include "console/output_device.h"
#include "platform/printer.h"
#include "program/failure.h"
#include "report/paper_column.h"

namespace trp520 {

struct Program;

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
  // A failed write is reported at PrinterWrite, a failed control byte at
  // PrinterControl.
  void send(std::string_view bytes, ErrorLocation location);

  Program& p_;
  PrinterSink& sink_;
  PaperColumn col_;
};

}  // namespace trp520
