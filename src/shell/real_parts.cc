#include "shell/real_parts.h"

#include "shell/real_printer.h"
#include "shell/real_serial.h"

namespace trp520 {

RealParts::RealParts(Program& p, std::shared_ptr<SerialTrace> trace) {
  wireRealPrinter(p);
  wireRealSerial(p, std::move(trace));
}

}  // namespace trp520
