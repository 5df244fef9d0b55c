/*
 * Turns the --printer text into a destination, and the destination into an opener stored in the
 * Program. Parsing looks at the text alone and touches no device or file; a destination that
 * cannot be opened shows only when the opener is called, through its error argument.
 */
#include "shell/real_printer.h"

#include <algorithm>
#include <cctype>

#include "platform/pdf_printer.h"
#include "platform/printers.h"

namespace trp520 {
namespace {

bool endsWithPdf(std::string_view name) {
  constexpr std::string_view kPdf = ".pdf";
  // ".pdf" and "dir/.pdf" have no name before the suffix and count as paths. The size test comes
  // first so that the index cannot wrap below zero.
  if (name.size() <= kPdf.size() || name[name.size() - kPdf.size() - 1] == '/') return false;
  return std::equal(kPdf.begin(), kPdf.end(), name.end() - kPdf.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

// The order decides: prefixes are tested before the suffix, so "lp:q.pdf" is a queue and not a PDF
// file. "text" must stand alone or be followed by a colon, which leaves "textfile" a path.
PrinterDestination parsePrinterDestination(const std::string& option) {
  using Kind = PrinterDestination::Kind;
  constexpr std::string_view kSpooler = "lp:";
  constexpr std::string_view kText = "text";
  if (option.empty()) return {Kind::Spooler, ""};
  if (option.starts_with(kSpooler)) return {Kind::Spooler, option.substr(kSpooler.size())};
  if (option == kText) return {Kind::TextSpooler, ""};
  if (option.starts_with(std::string(kText) + ":")) return {Kind::TextSpooler, option.substr(kText.size() + 1)};
  if (endsWithPdf(option)) return {Kind::Pdf, option};
  return {Kind::Path, option};
}

// Each opener holds its own copy of the name, since the destination may be a temporary, as it is
// in wireRealPrinter.
PrinterOpener realPrinterOpener(const PrinterDestination& destination) {
  switch (destination.kind) {
    case PrinterDestination::Kind::Spooler:
      return [queue = destination.name](int& error) -> std::unique_ptr<PrinterSink> {
        return openSpoolerPrinter(queue, error);
      };
    case PrinterDestination::Kind::TextSpooler:
      return [queue = destination.name](int& error) -> std::unique_ptr<PrinterSink> {
        return openTextSpoolerPrinter(queue, error);
      };
    case PrinterDestination::Kind::Pdf:
      return [path = destination.name](int& error) { return openPdfPrinter(path, error); };
    case PrinterDestination::Kind::Path:
      break;
  }
  return [path = destination.name](int& error) -> std::unique_ptr<PrinterSink> {
    return openPathPrinter(path, error);
  };
}

void wireRealPrinter(Program& p, const std::string& printer) {
  p.openPrinter = realPrinterOpener(parsePrinterDestination(printer));
}

}  // namespace trp520
