/*
 * Works on the text of port names and hardware ids without asking the system. A port name loses
 * its device prefix, is put in capitals and is reduced to its number, from which the device path
 * is built again.
 */
#include "platform/windows/com_port_name.h"

#include <cctype>

namespace trp520::win {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for a negative char, hence the step through unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view withoutDevicePrefix(std::string_view name) {
  if (name.starts_with("\\\\.\\") || name.starts_with("\\\\?\\")) name.remove_prefix(4);
  return name;
}

std::string hexAfter(const std::string& s, std::string_view key) {
  const std::size_t at = s.find(key);
  // Four characters must follow the key, so an id cut short gives an empty string.
  if (at == std::string::npos || at + key.size() + 4 > s.size()) return {};
  const std::string digits = s.substr(at + key.size(), 4);
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  std::string lower = digits;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::optional<int> comNumber(std::string_view name) {
  std::string n = upper(withoutDevicePrefix(name));
  if (n.ends_with(":")) n.pop_back();
  // One to three digits may follow "COM", so the value stays at 999 or below and cannot overflow.
  if (!n.starts_with("COM") || n.size() == 3 || n.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : n.substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  // "COM0" is no port, while leading zeros are accepted: "COM03" gives 3.
  if (v == 0) return std::nullopt;
  return v;
}

std::string comDevicePath(std::string_view name) {
  if (name.starts_with("\\\\.\\") || name.starts_with("\\\\?\\")) return std::string(name);
  if (const auto n = comNumber(name)) return "\\\\.\\COM" + std::to_string(*n);
  // A name that is no COM port is passed on as it is.
  return std::string(name);
}

std::string usbIdOf(std::string_view hardwareId) {
  const std::string id = upper(hardwareId);
  const std::string vid = hexAfter(id, "VID_"), pid = hexAfter(id, "PID_");
  if (vid.empty() || pid.empty()) return {};
  return vid + ":" + pid;
}

}  // namespace trp520::win
