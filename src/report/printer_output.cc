#include "report/printer_output.h"

#include "program/program.h"

namespace trp520 {

void PrinterOutput::send(std::string_view bytes, ErrorLocation location) {
  if (bytes.empty()) return;
  const int e = location == ErrorLocation::PrinterControl ? sink_.control(bytes) : sink_.write(bytes);
  Terminal& t = p_.con.terminal();
  t.checkBreak();  // the break key ended the printer's wait
  if (e == 0) return;
  // The handler's message waits for a key as every other wait does.
  t.setBreakSignal(false);
  p_.fail({FailureKind::Printing, e, location});  // returns: the item is skipped
  t.setBreakSignal(true);
}

void PrinterOutput::write(std::string_view text) {
  // The column moves as if the write succeeded: a skipped item must not
  // shift the columns of the items after it.
  col_.advance(text);
  send(text, ErrorLocation::PrinterWrite);
}

void PrinterOutput::endLine() { write("\r\n"); }

void PrinterOutput::writeAtColumn(int col, std::string_view text) {
  write(col_.padTo(col));
  write(text);
}

void PrinterOutput::control(std::string_view bytes) { send(bytes, ErrorLocation::PrinterControl); }

}  // namespace trp520
