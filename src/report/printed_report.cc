#include "report/printed_report.h"

#include <memory>
#include <string>

#include "codec/cp437.h"
#include "console/number_format.h"
#include "datamemory/layout.h"
#include "editor/channel_renderers.h"
#include "editor/file_banner.h"
#include "editor/radio_field_renderers.h"
#include "platform/error_numbers.h"
#include "platform/printer.h"
#include "program/program.h"
#include "report/printer_output.h"
#include "synth/synthesizer.h"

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

void printHeader(OutputDevice& out, const ProgramState& s) {
  out.writeAtColumn(27, "Radio Movel  TR 520/TR 510");
  out.endLine();
  out.endLine();
  out.write("Arquivo: ");
  out.write(cp437::fromUtf8(s.currentFileName));
  out.writeAtColumn(48, "DATA: ");
  out.write(s.memoryDate);
  out.write(" HORA: ");
  out.write(s.memoryTime);
  out.endLine();
  writeComment(out, s.mem);
  out.endLine();
  out.endLine();
  out.endLine();
}

void printRadioParameters(const FieldRendering& f) {
  for (int field = kFirstRadioField; field <= kLastRadioField; ++field) renderRadioField(f, field);
  f.out.endLine();
  f.out.endLine();
  f.out.endLine();
}

void printHeadings(OutputDevice& out) {
  out.writeAtColumn(56, "Brs Exc TX   TX  Mon Alm");
  out.endLine();
  out.write("          Can   Freq RX    Freq TX   CP  RX    CP  TX  Rev Var D/O H/CP D/G Son");
  out.endLine();
  out.write("          ---  ---------  --------- --------  -------- --- --- --- ---- --- ---");
  out.endLine();
}

// One 80-character line: the channel, the two frequencies, the CP mode
// and code of each direction and the six option bits.
void printChannel(const FieldRendering& f) {
  OutputDevice& out = f.out;
  out.write("_________");
  out.write("  " + formatFixed(f.work.channel.currentChannel, 2, 0) + " ");
  renderChannelFields(f, [&out](ChannelField field) {
    if (field == ChannelField::RxFrequency) return;
    out.write(field == ChannelField::MonitorDisable ? "  " : " ");
  });
  out.endLine();
}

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
  const bool compressed = layout::comment(s.mem).front() == '%';

  if (compressed) session.out().control(kCompressedStart);
  printHeader(*p.out, s);
  printRadioParameters(fieldRendering(p));
  printHeadings(session.out());
  for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k) {
    s.channel.currentChannel = k;
    if (decodeFrequency(s.mem, s.control, layout::rxBase(k)) == 0) continue;
    printChannel(fieldRendering(p));
  }
  session.out().write("\f");
  if (compressed) session.out().control(kCompressedEnd);
  session.close();
  return Next::RestartScreenOutput;
}

}  // namespace trp520
