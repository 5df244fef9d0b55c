#include "shell/real_printer.h"

#include "platform/printers.h"

namespace trp520 {

PrinterDestination parsePrinterDestination(const std::string& option) {
  constexpr std::string_view kSpooler = "lp:";
  if (option.empty()) return {PrinterDestination::Kind::Spooler, ""};
  if (option.starts_with(kSpooler)) return {PrinterDestination::Kind::Spooler, option.substr(kSpooler.size())};
  return {PrinterDestination::Kind::Path, option};
}

PrinterOpener realPrinterOpener(const PrinterDestination& destination) {
  if (destination.kind == PrinterDestination::Kind::Spooler) {
    return [queue = destination.name](int& error) -> std::unique_ptr<PrinterSink> {
      return openSpoolerPrinter(queue, error);
    };
  }
  return [path = destination.name](int& error) -> std::unique_ptr<PrinterSink> {
    return openPathPrinter(path, error);
  };
}

void wireRealPrinter(Program& p, const std::string& printer) {
  p.openPrinter = realPrinterOpener(parsePrinterDestination(printer));
}

}  // namespace trp520
