/*
 * Opens printers as PrinterSink objects: each opener passes its queue or path, and the caller's
 * error reference, to one printer class. spoolerProblem() words a spooler failure for the user, in
 * Portuguese.
 */
#include "platform/printers.h"

#include "platform/error_numbers.h"
#include "platform/posix/device_printer.h"
#include "platform/posix/spooler_printer.h"
#include "platform/posix/text_spooler_printer.h"

namespace trp520 {

std::unique_ptr<PrinterSink> openSpoolerPrinter(const std::string& queue, int& error) {
  SpoolerPrinter::Settings settings;
  settings.queue = queue;
  return SpoolerPrinter::open(settings, error);
}

std::unique_ptr<PrinterSink> openTextSpoolerPrinter(const std::string& queue, int& error) {
  TextSpoolerPrinter::Settings settings;
  settings.queue = queue;
  return TextSpoolerPrinter::open(settings, error);
}

std::string spoolerProblem(const std::string& queue, int error, const std::string& note) {
  if (error == err::kDeviceFault) return "o spooler (lp) nao pode ser iniciado: o CUPS esta instalado?";
  // An empty queue stands for the default printer and an empty note for a plain refusal: "lp1"
  // without a note gives "a fila lp1 nao aceitou o trabalho (lpstat -p mostra as filas)".
  return (queue.empty() ? "a impressora padrao do spooler" : "a fila " + queue) + " " +
         (note.empty() ? "nao aceitou o trabalho" : note) + " (lpstat -p mostra as filas)";
}

std::unique_ptr<PrinterSink> openPathPrinter(const std::string& path, int& error) {
  return DevicePrinter::open(path, error);
}

}  // namespace trp520
