// Sets Program::openSerial from --port (a tty path, or "sim").
#pragma once

#include <ostream>

#include "program/program.h"

namespace trp520 {

void wireRealSerial(Program& p);
// --list-ports: prints the serial devices of the machine; returns the
// exit status.
int listPorts(std::ostream& out);

}  // namespace trp520
