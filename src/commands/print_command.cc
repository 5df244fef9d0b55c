// trp520 print FILE [--printer DEST]: the listing of a data file, as "P"
// prints it, without the screens. The data file is loaded by the load of
// "P" and printed by the listing of "P", run on a screen nobody sees
// (commands/headless_terminal.h): where that load or the printer would
// show a message and wait for a key, the command prints the message and
// ends.
#include <memory>
#include <ostream>
#include <string>

#include "codec/cp437.h"
#include "codec/text_screen.h"
#include "codec/utf8.h"
#include "commands/command.h"
#include "commands/command_table.h"
#include "commands/headless_terminal.h"
#include "console/console.h"
#include "console/prompts.h"
#include "editor/load_data_file.h"
#include "platform/error_numbers.h"
#include "platform/pdf_printer.h"
#include "platform/printer.h"
#include "platform/printers.h"
#include "platform/signals.h"
#include "program/failure_advice.h"
#include "program/program.h"
#include "program/run_error.h"
#include "report/printed_report.h"
#include "shell/options.h"
#include "shell/real_printer.h"

namespace trp520::commands {
namespace {

constexpr int kExitNotReady = 1;
constexpr int kExitBadFile = 3;

constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {{&kPrinterOption}};

// What the printer reported while the listing ran.
struct PrinterFailures {
  int first = 0;        // the first failure that ended the listing (24, 25, ...)
  int skippedItems = 0;  // writes that failed with 57: the listing went on without them
};

// The printer of the command: it passes everything on and keeps what the
// printer reported, for the reason and the exit status the command gives.
class WatchedPrinter final : public PrinterSink {
 public:
  WatchedPrinter(std::unique_ptr<PrinterSink> sink, PrinterFailures& failures)
      : sink_(std::move(sink)), failures_(failures) {}
  int write(std::string_view bytes) override { return keep(sink_->write(bytes)); }
  int close() override { return keep(sink_->close()); }
  void abandon() override { sink_->abandon(); }

 private:
  int keep(int e) {
    if (e == err::kDeviceIo) ++failures_.skippedItems;
    else if (failures_.first == 0) failures_.first = e;
    return e;
  }
  std::unique_ptr<PrinterSink> sink_;
  PrinterFailures& failures_;
};

PrinterOpener watched(PrinterOpener open, PrinterFailures& failures) {
  return [open = std::move(open), &failures](int& error) -> std::unique_ptr<PrinterSink> {
    auto sink = open(error);
    if (!sink) {
      failures.first = error;
      return nullptr;
    }
    return std::make_unique<WatchedPrinter>(std::move(sink), failures);
  };
}

// Screen text (code page 437) as UTF-8, without the blanks around it.
std::string fromScreen(std::string_view cells) {
  while (!cells.empty() && cells.back() == ' ') cells.remove_suffix(1);
  while (!cells.empty() && cells.front() == ' ') cells.remove_prefix(1);
  std::string out;
  for (unsigned char c : cells) utf8::append(out, cp437::toUnicode(c));
  return out;
}

// What a step showed before it waited for a key: the last row with text
// above the "Opcao ignorada" line. Empty when the step waited for an
// answer instead (a menu).
std::string shownMessage(const TextScreen& screen) {
  if (screen.text(23, 8, 7 + static_cast<int>(kOptionIgnored.size())) != kOptionIgnored) return {};
  for (int row = 22; row >= 1; --row)
    if (std::string m = fromScreen(screen.text(row)); !m.empty()) return m;
  return {};
}

// Why the printer was not ready, from the error number it gave.
std::string printerProblem(const PrinterDestination& d, int error) {
  using Kind = PrinterDestination::Kind;
  const bool spooler = d.kind == Kind::Spooler || d.kind == Kind::TextSpooler;
  if (spooler) return spoolerProblem(d.name, error);
  if (d.kind == Kind::Pdf && !pdfPrinterAvailable()) return "esta versao do programa nao escreve PDF";
  if (error == err::kDeviceTimeout) return d.name + ": o diretorio ou o dispositivo nao existe ou nao responde";
  return d.name + " nao pode ser escrito (permissao, disco cheio, dispositivo com defeito)";
}

int runPrint(const Arguments& args, CommandContext& ctx) {
  const std::string& file = args.operands.front();
  const PrinterDestination destination = parsePrinterDestination(args.value(kPrinterOption).value_or(""));

  // Ctrl+C stops a spooler job and leaves no half-written file.
  signals::install();
  TextScreen screen;
  HeadlessTerminal terminal;
  Console con(screen, terminal);
  Program p(con, ctx.clock, ctx.files);
  PrinterFailures printer;
  p.openPrinter = watched(realPrinterOpener(destination), printer);
  p.state.menuChoice = MenuChoice::Print;
  p.state.currentFileName = file;

  const auto fail = [&](const std::string& message, int status) {
    ctx.err << "trp520 print: " << message << "\n";
    return status;
  };
  bool printing = false;
  try {
    if (loadDataFile(p) != Next::PrintedReport) return fail(file + ": nao carregado", kExitBadFile);
    printing = true;
    printedReport(p);
    if (printer.skippedItems > 0)
      return fail("parte da listagem nao foi impressa (erro " + std::to_string(err::kDeviceIo) +
                      ", entrada/saida do dispositivo)",
                  kExitNotReady);
    return kExitOk;
  } catch (const KeyWanted&) {
    const std::string shown = shownMessage(screen);
    if (printing) {
      std::string why = shown;
      if (printer.first != 0) why += "\n" + printerProblem(destination, printer.first);
      return fail(why, kExitNotReady);
    }
    if (shown.empty())
      return fail(file + ": o arquivo nao diz a configuracao (2, 8, 20 ou 99 canais); abrir com \"E\" e gravar com \"G\"",
                  kExitBadFile);
    return fail(file + ": " + shown, kExitBadFile);
  } catch (const StepFailed& f) {
    const std::string report =
        fromScreen(errorLineText(f.failure)) + "\n" + failureAdvice(f.failure, Audience::Command);
    return fail(printing ? report : file + ": " + report, printing ? kExitNotReady : kExitBadFile);
  } catch (const FatalError& f) {
    return fail(fromScreen(errorLineText(f.failure)), printing ? kExitNotReady : kExitBadFile);
  } catch (const BreakRequested& b) {
    ctx.err << "trp520 print: interrompido\n";
    return 128 + (b.signal != 0 ? b.signal : 2);
  }
}

}  // namespace

const Command kPrintCommand{
    .name = "print",
    .summary = "print a data file's listing, as \"P\" does, without the screens",
    .operands = kOperands,
    .details = "DEST is one of:\n"
               "  (none)       the spooler's default printer, raw ESC/P (a dot-matrix printer)\n"
               "  lp:QUEUE     that spooler queue, raw ESC/P\n"
               "  text         the spooler's default printer, as a plain-text job\n"
               "  text:QUEUE   that queue, as a plain-text job (an office laser or ink printer)\n"
               "  NAME.pdf     a PDF file, A4\n"
               "  PATH         a file or device that takes the raw ESC/P bytes\n"
               "\n"
               "Exit status:\n"
               "  0    the printer or spooler accepted the listing (the file was written)\n"
               "  1    the printer is not ready: no spooler, an unknown queue, no answer in\n"
               "       60 s, a directory that does not exist, a full disk\n"
               "  2    usage error\n"
               "  3    the data file cannot be printed: missing, unreadable, malformed, not a\n"
               "       TR 520/TR 510 data set, invalid control data, no configuration\n"
               "  130  interrupted (Ctrl+C); 128+N for signal N\n",
    .options = kOptions,
    .run = runPrint,
};

}  // namespace trp520::commands
