// trp520 print FILE [--printer DEST]: the listing of a data file, as "P"
// prints it, without the screens. The file is loaded with the checks of
// "P" (dataset/loading.h) and the listing (report/listing.h) goes to the
// printer piece by piece, as "P" sends it; where the screens would show a
// message and wait for a key, the command says the message and ends.
#include <memory>
#include <ostream>
#include <string>

#include "commands/command.h"
#include "commands/command_table.h"
#include "dataset/loading.h"
#include "platform/error_numbers.h"
#include "platform/pdf_printer.h"
#include "platform/printer.h"
#include "platform/printers.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "program/error_trap.h"
#include "program/failure.h"
#include "program/failure_advice.h"
#include "program/run_error.h"
#include "report/listing.h"
#include "report/printer_output.h"
#include "shell/options.h"
#include "shell/real_printer.h"

namespace trp520::commands {
namespace {

constexpr int kExitNotReady = 1;
constexpr int kExitBadFile = 3;

constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {{&kPrinterOption}};

// A listing that ends before its last piece: the words the screen would
// show, and the exit status.
struct PrintStopped {
  std::string why;
  int status;
};

// "Erro n na linha m" without the blanks around it, and on the next line
// what to do, in a command's words.
std::string report(const Failure& f) {
  std::string line = errorLineText(f);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n" + failureAdvice(f, Audience::Command);
}

// Why the printer was not ready, from the error number it gave and its
// own account of it (a spooler's message).
std::string printerProblem(const PrinterDestination& d, int error, const std::string& note) {
  using Kind = PrinterDestination::Kind;
  const bool spooler = d.kind == Kind::Spooler || d.kind == Kind::TextSpooler;
  if (spooler) return spoolerProblem(d.name, error, note);
  if (d.kind == Kind::Pdf && !pdfPrinterAvailable()) return "esta versao do programa nao escreve PDF";
  if (error == err::kDeviceTimeout) return d.name + ": o diretorio ou o dispositivo nao existe ou nao responde";
  return d.name + " nao pode ser escrito (permissao, disco cheio, dispositivo com defeito)";
}

// The listing on the printer, as "P" sends it under the general error
// handler: a piece the printer fails with 57 is left out and the listing
// goes on; 24 and 25 are the printer that is not ready; any other failure
// ends the listing with its error line. The job is finished when the
// listing is, and given up otherwise.
class PrintJob {
 public:
  explicit PrintJob(PrinterDestination destination) : destination_(std::move(destination)) {}

  // Returns the number of pieces left out.
  int print(const std::vector<ListingPiece>& pieces) {
    int error = 0;
    std::unique_ptr<PrinterSink> sink = realPrinterOpener(destination_)(error);
    if (!sink) {
      failed(error != 0 ? error : err::kDeviceFault, ErrorLocation::PrinterOpen);
      return 0;  // left out: nothing to print on
    }
    sink_ = std::move(sink);
    for (const ListingPiece& piece : pieces) {
      const bool control = piece.kind == ListingPiece::Kind::Control;
      const int e = control ? sink_->control(piece.bytes) : sink_->write(piece.bytes);
      checkBreak();
      if (e != 0) failed(e, control ? ErrorLocation::PrinterControl : ErrorLocation::PrinterWrite);
    }
    closed_ = true;
    const int e = sink_->close();
    checkBreak();
    if (e != 0) failed(e, ErrorLocation::PrinterClose);
    return skipped_;
  }

  ~PrintJob() {
    if (sink_ && !closed_) sink_->abandon();  // its outcome no longer matters
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

 private:
  static void checkBreak() {
    if (const int s = signals::pending(); s != 0) throw BreakRequested{s};
  }

  // Returns when the piece is left out; throws PrintStopped otherwise.
  void failed(int number, ErrorLocation location) {
    if (number == err::kDeviceIo) {
      ++skipped_;
      return;
    }
    if (number == err::kDeviceTimeout || number == err::kDeviceFault) {
      const std::string note = sink_ ? sink_->failureNote() : std::string();
      throw PrintStopped{std::string(kPrinterNotReady) + "\n" + printerProblem(destination_, number, note),
                         kExitNotReady};
    }
    throw PrintStopped{report({FailureKind::Printing, number, location}), kExitNotReady};
  }

  PrinterDestination destination_;
  std::unique_ptr<PrinterSink> sink_;
  bool closed_ = false;
  int skipped_ = 0;
};

// The data file as "P" loads it, or why not in the screens' words.
std::optional<DataSetState> load(CommandContext& ctx, const std::string& file, std::string& why) {
  ReadResult read = ctx.files.read(file);
  if (read.error == err::kFileNotFound) {
    why = std::string(kPrintFileMissing);
    return std::nullopt;
  }
  if (read.error != 0) {
    why = report(fileFailure(FailureKind::Loading, read.error, ErrorLocation::LoadOpen, ctx.files, file));
    return std::nullopt;
  }
  DataFileLoad r = loadDataFile(read.bytes);
  switch (r.outcome) {
    case DataFileLoad::Outcome::Accepted: return std::move(r.data);
    case DataFileLoad::Outcome::Damaged: why = report(dataFileFailure(r.problem)); break;
    case DataFileLoad::Outcome::NoConfiguration:
      why = "o arquivo nao diz a configuracao (2, 8, 20 ou 99 canais); abrir com \"E\" e gravar com \"G\"";
      break;
    case DataFileLoad::Outcome::Refused: why = std::string(loadRefusalText(r.refusal)); break;
  }
  return std::nullopt;
}

int runPrint(const Arguments& args, CommandContext& ctx) {
  const std::string& file = args.operands.front();
  const PrinterDestination destination = parsePrinterDestination(args.value(kPrinterOption).value_or(""));

  const auto fail = [&](const std::string& message, int status) {
    ctx.err << "trp520 print: " << message << "\n";
    return status;
  };
  // Ctrl+C stops a spooler job and leaves no half-written file.
  signals::install();
  try {
    std::string why;
    const std::optional<DataSetState> data = load(ctx, file, why);
    if (!data) return fail(file + ": " + why, kExitBadFile);
    PrintJob job(destination);
    if (job.print(listing(*data, file)) > 0)
      return fail("parte da listagem nao foi impressa (erro " + std::to_string(err::kDeviceIo) +
                      ", entrada/saida do dispositivo)",
                  kExitNotReady);
    return kExitOk;
  } catch (const PrintStopped& s) {
    return fail(s.why, s.status);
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
               "  1    the printer is not ready: no spooler, a queue that refused the job (the\n"
               "       spooler's reason is said), no answer in 60 s, a directory that does not\n"
               "       exist, a full disk\n"
               "  2    usage error\n"
               "  3    the data file cannot be printed: missing, unreadable, malformed, not a\n"
               "       TR 520/TR 510 data set, invalid control data, no configuration\n"
               "  130  interrupted (Ctrl+C); 128+N for signal N\n",
    .options = kOptions,
    .run = runPrint,
};

}  // namespace trp520::commands
