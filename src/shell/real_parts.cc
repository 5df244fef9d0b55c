#include "shell/real_parts.h"

#include "shell/real_printer.h"
#include "shell/real_serial.h"

namespace trp520 {

RealParts::RealParts(Program& p, const Options& options, std::shared_ptr<SerialTrace> trace) {
  wireRealPrinter(p, options.printer);
  wireRealSerial(p, options.port, std::move(trace));
}

}  // namespace trp520
