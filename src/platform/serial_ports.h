// The machine's serial ports, as the shell wires them in: open one by the
// name the user gives (--port), and the name used when none is given.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"
#include "platform/terminal.h"

namespace trp520 {

// The port named `device` (/dev/ttyUSB0 on POSIX, COM3 or \\.\COM3 on
// Windows), set up for the radio: 9600 baud, 8N1, no flow control, DTR
// high, RTS low, opened exclusively. On failure nullptr, an error number
// in `error` and a plain sentence in `why`. `terminal` (may be null) is
// the keyboard watched while a read waits, and its break check.
std::unique_ptr<SerialPort> openSerialPort(const std::string& device, Terminal* terminal, int& error,
                                           std::string& why);

// The port of a run without --port: the machine's first serial port.
std::string defaultSerialPort();

}  // namespace trp520
