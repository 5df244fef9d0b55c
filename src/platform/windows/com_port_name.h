// COM port names as the user gives them (--port) and as the system opens
// them. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trp520::win {

// The device path to open: "COM3" (any case, with or without a final
// ":") gives "\\.\COM3", the only form that reaches COM10 and above; a
// name that already starts with "\\.\" or "\\?\" is kept.
std::string comDevicePath(std::string_view name);
// The number of a COM port name ("COM12" or "\\.\COM12" give 12).
std::optional<int> comNumber(std::string_view name);
// "0403:6001" from a hardware id such as "USB\VID_0403&PID_6001&REV_0600"
// or "FTDIBUS\COMPORT&VID_0403&PID_6001"; empty when it names no USB ids.
std::string usbIdOf(std::string_view hardwareId);

}  // namespace trp520::win
