#include "shell/real_parts.h"

namespace trp520 {

// The printer and serial adapters are wired here as they are built.
RealParts::RealParts(Program&) {}

int listPorts(std::ostream& out) {
  out << "no serial ports found\n";
  return 0;
}

}  // namespace trp520
