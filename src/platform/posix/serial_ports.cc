/*
 * Connects the platform's serial port interface to PosixSerialPort, whose error reporting passes
 * through unchanged, and supplies the default device path.
 */
#include "platform/serial_ports.h"

#include "platform/posix/posix_serial_port.h"

namespace trp520 {

std::unique_ptr<SerialPort> openSerialPort(const std::string& device, Terminal* terminal, int& error,
                                           std::string& why) {
  return PosixSerialPort::open(device, terminal, error, why);
}

std::string defaultSerialPort() { return "/dev/ttyS0"; }

}  // namespace trp520
