// Wires the real printer and serial port adapters into a Program, from
// the command line's options.
#pragma once

#include <memory>

#include "platform/serial_trace.h"
#include "program/program.h"

namespace trp520 {

class RealParts {
 public:
  // `trace`: the --trace file, opened at start-up, or nullptr.
  RealParts(Program& p, std::shared_ptr<SerialTrace> trace);
};

}  // namespace trp520
