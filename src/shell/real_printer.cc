#include "shell/real_printer.h"

namespace trp520 {

void wireRealPrinter(Program&) {}

}  // namespace trp520
