// Sets Program::openSerial from --port (a tty path, or "sim").
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/serial_trace.h"

namespace trp520 {

struct Program;

// Every exchange is traced into `trace` when there is one (--trace).
void wireRealSerial(Program& p, const std::string& device, std::shared_ptr<SerialTrace> trace);
// --list-ports: prints the serial devices of the machine; returns the
// exit status.
int listPorts(std::ostream& out);

}  // namespace trp520
