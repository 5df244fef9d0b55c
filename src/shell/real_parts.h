// Wires the real printer and serial port adapters into a Program, from
// the command line's options.
#pragma once

#include "program/program.h"

namespace trp520 {

class RealParts {
 public:
  explicit RealParts(Program& p);
};

}  // namespace trp520
