#include "shell/real_parts.h"

#include "shell/real_printer.h"
#include "shell/real_serial.h"

namespace trp520 {

RealParts::RealParts(Program& p) {
  wireRealPrinter(p);
  wireRealSerial(p);
}

}  // namespace trp520
