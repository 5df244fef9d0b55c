// The serial devices of this machine, for --list-ports, each with what the
// system knows of it. POSIX: the stable names under /dev/serial/by-id
// first, then the ttyUSB, ttyACM and ttyS devices that answer. Windows:
// the COM ports in the order of their numbers, with their friendly names.
#pragma once

#include <string>
#include <vector>

namespace trp520 {

struct SerialDeviceInfo {
  std::string path;    // what to give --port
  std::string name;    // the system's name for it ("USB Serial Port (COM3)")
  std::string target;  // the kernel device a by-id name points to, else empty
  std::string driver;  // e.g. ftdi_sio, cdc_acm, serial8250
  std::string usbId;   // vendor:product, e.g. 0403:6001, for USB devices
  std::string usbName; // manufacturer and product strings of a USB device
  std::string note;    // e.g. that permission to check it was denied
};

std::vector<SerialDeviceInfo> listSerialDevices();
// One line: the path, then what is known of it.
inline std::string describeSerialDevice(const SerialDeviceInfo& d) {
  std::string s = d.path;
  std::vector<std::string> parts;
  if (!d.name.empty()) parts.push_back(d.name);
  if (!d.target.empty()) parts.push_back("-> " + d.target);
  if (!d.driver.empty()) parts.push_back("driver " + d.driver);
  if (!d.usbId.empty()) parts.push_back("USB " + d.usbId + (d.usbName.empty() ? "" : " " + d.usbName));
  if (!d.note.empty()) parts.push_back(d.note);
  for (std::size_t i = 0; i < parts.size(); ++i) s += (i == 0 ? "  " : ", ") + parts[i];
  return s;
}

}  // namespace trp520
