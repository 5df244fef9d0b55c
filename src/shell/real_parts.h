// Wires the real printer and serial port adapters and the backups of the
// radios read into a Program, from the command line's options.
#pragma once

#include <memory>

#include "platform/serial_trace.h"
#include "shell/options.h"

namespace trp520 {

struct Program;

class RealParts {
 public:
  // `trace`: the --trace file, opened at start-up, or nullptr.
  RealParts(Program& p, const Options& options, std::shared_ptr<SerialTrace> trace);
};

}  // namespace trp520
