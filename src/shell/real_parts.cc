/*
 * Passes the printer, port and backup options to the functions that set the Program's openers and
 * backup callback; the object itself keeps no state.
 */
#include "shell/real_parts.h"

#include "platform/standard_streams.h"
#include "shell/real_backups.h"
#include "shell/real_printer.h"
#include "shell/real_serial.h"

namespace trp520 {

RealParts::RealParts(Program& p, const Options& options, std::shared_ptr<SerialTrace> trace) {
  wireRealPrinter(p, options.printer);
  wireRealSerial(p, options.port, std::move(trace));
  wireReadBackups(p, options.backUp, environmentVariable);
}

}  // namespace trp520
