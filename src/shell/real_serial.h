// Sets Program::openSerial from --port (a tty path, or "sim").
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/serial_trace.h"
#include "platform/terminal.h"
#include "program/program.h"

namespace trp520 {

// The opener of --port `device`: a tty path, or "sim" for a simulated
// radio that lives as long as the opener, so what one exchange programs
// the next reads back. `terminal` (may be null) is the keyboard a read
// watches while it waits. Every exchange is traced into `trace` when
// there is one (--trace).
SerialOpener realSerialOpener(const std::string& device, Terminal* terminal, std::shared_ptr<SerialTrace> trace);
void wireRealSerial(Program& p, const std::string& device, std::shared_ptr<SerialTrace> trace);
// --list-ports: prints the serial devices of the machine; returns the
// exit status.
int listPorts(std::ostream& out);

}  // namespace trp520
