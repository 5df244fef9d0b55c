/*
 * Builds one line for a device: its path, then the details that are known, in a fixed order.
 */
#include "platform/serial_devices.h"

namespace trp520 {

std::string describeSerialDevice(const SerialDeviceInfo& d) {
  std::string s = d.path;
  std::vector<std::string> parts;
  if (!d.name.empty()) parts.push_back(d.name);
  if (!d.target.empty()) parts.push_back("-> " + d.target);
  if (!d.driver.empty()) parts.push_back("driver " + d.driver);
  // A usbName without a usbId is left out.
  if (!d.usbId.empty()) parts.push_back("USB " + d.usbId + (d.usbName.empty() ? "" : " " + d.usbName));
  if (!d.note.empty()) parts.push_back(d.note);
  // Two spaces set the details off from the path, commas part them.
  for (std::size_t i = 0; i < parts.size(); ++i) s += (i == 0 ? "  " : ", ") + parts[i];
  return s;
}

}  // namespace trp520
