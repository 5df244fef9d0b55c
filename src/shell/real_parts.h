// Wires the real printer and serial port adapters into a Program, from
// the command line's options.
#pragma once

#include <ostream>

#include "program/program.h"

namespace trp520 {

class RealParts {
 public:
  explicit RealParts(Program& p);
};

// --list-ports: prints the serial devices of the machine; returns the
// exit status.
int listPorts(std::ostream& out);

}  // namespace trp520
