#include "report/printed_report.h"

#include <memory>
#include <string>

#include "codec/cp437.h"
#include "dataset/field_model.h"
#include "platform/error_numbers.h"
#include "platform/printer.h"
#include "program/program.h"
#include "report/listing.h"
#include "report/printer_output.h"

// The printer's failures are reported at PrinterOpen and PrinterClose,
// its writes at PrinterWrite and PrinterControl (report/printer_output.h).

namespace trp520 {
namespace {

// The printer while the listing runs. However the listing ends (its last
// step, the "not ready" handling, a failure or the break key), the
// print job is finished and the screen is the output device again.
//
// The keyboard is not read while the printer is waited for, so the break
// key raises a signal meanwhile (Terminal::setBreakSignal): it ends any
// wait of the printer at once, and with it the program.
class PrinterSession {
 public:
  PrinterSession(Program& p, std::unique_ptr<PrinterSink> sink)
      : p_(p), sink_(std::move(sink)), out_(p, *sink_) {
    p_.out = &out_;
    p_.con.terminal().setBreakSignal(true);
  }
  ~PrinterSession() {
    p_.con.terminal().setBreakSignal(false);
    p_.out = &p_.screenOut;
    if (!closed_) sink_->abandon();  // its outcome no longer matters
  }
  PrinterSession(const PrinterSession&) = delete;
  PrinterSession& operator=(const PrinterSession&) = delete;

  PrinterOutput& out() { return out_; }

  // Finishes the job and gives the screen back before reporting a failure,
  // so the handler's message and wait run with the screen in place.
  void close() {
    closed_ = true;
    p_.out = &p_.screenOut;
    const int e = sink_->close();
    Terminal& t = p_.con.terminal();
    t.checkBreak();
    t.setBreakSignal(false);
    if (e != 0) p_.fail({FailureKind::Printing, e, ErrorLocation::PrinterClose});
  }

 private:
  Program& p_;
  std::unique_ptr<PrinterSink> sink_;
  PrinterOutput out_;
  bool closed_ = false;
};

}  // namespace

Next printedReport(Program& p) {
  auto& s = p.state;
  s.memoryFileName = s.currentFileName;
  p.con.clear();
  p.con.writeAt(12, 24, "... Imprimindo [" + cp437::fromUtf8(s.currentFileName) + "] ...");
  p.con.show();  // the listing and the wait for the printer give no key wait to show it
  p.handler = generalErrorHandler;

  int error = 0;
  std::unique_ptr<PrinterSink> sink = p.openPrinter ? p.openPrinter(error) : nullptr;
  if (!sink) {
    p.fail({FailureKind::Printing, error != 0 ? error : err::kDeviceFault, ErrorLocation::PrinterOpen});
    return Next::RestartScreenOutput;  // skipped: nothing to print on
  }
  PrinterSession session(p, std::move(sink));
  // Printing forces what does not apply, as drawing the screens does.
  normalise(s);
  for (const ListingPiece& piece : listing(s, s.currentFileName)) {
    if (piece.kind == ListingPiece::Kind::Control) {
      session.out().control(piece.bytes);
    } else {
      session.out().write(piece.bytes);
    }
  }
  session.close();
  return Next::RestartScreenOutput;
}

}  // namespace trp520
