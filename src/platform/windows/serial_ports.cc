/*
 * Ties the platform's serial port calls to WindowsSerialPort, passing its error number and
 * sentence through, with COM1 as the default name.
 */
#include "platform/serial_ports.h"

#include "platform/windows/windows_serial_port.h"

namespace trp520 {

std::unique_ptr<SerialPort> openSerialPort(const std::string& device, Terminal* terminal, int& error,
                                           std::string& why) {
  return WindowsSerialPort::open(device, terminal, error, why);
}

std::string defaultSerialPort() { return "COM1"; }

}  // namespace trp520
