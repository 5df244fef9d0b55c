/*
 * Lists the serial ports from two sources gathered in one map keyed by port number. The device
 * manager goes first because it gives names, drivers and USB ids; the registry's list then adds
 * the ports still absent. The order of the two calls matters, as the second skips numbers already
 * there while the first overwrites them.
 */
#include "platform/serial_devices.h"

#include <windows.h>
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <map>

#include "platform/windows/com_port_name.h"
#include "platform/windows/wide_text.h"

namespace trp520 {
namespace {

// Reads a text value; one that is absent, of another type or too long for the buffer gives an
// empty string.
std::string registryString(HKEY key, const wchar_t* value) {
  wchar_t buf[256];
  // Registry text may come without a terminator. One character is held back, so the index below is
  // at most 255, the last of the buffer.
  DWORD size = sizeof buf - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return {};
  buf[size / sizeof(wchar_t)] = L'\0';
  return win::narrow(buf);
}

// An empty string stands for a property the device does not have or that does not fit the buffer.
std::string deviceProperty(HDEVINFO set, SP_DEVINFO_DATA& dev, DWORD property) {
  wchar_t buf[512];
  DWORD type = 0;
  if (!SetupDiGetDeviceRegistryPropertyW(set, &dev, property, &type, reinterpret_cast<BYTE*>(buf),
                                         sizeof buf - 2 * sizeof(wchar_t), nullptr))
    return {};
  buf[511] = L'\0';
  return win::narrow(buf);  // of a list (REG_MULTI_SZ), its first entry
}

// The ports the device manager knows, with their friendly names.
void fromDeviceManager(std::map<int, SerialDeviceInfo>& ports) {
  HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) return;
  SP_DEVINFO_DATA dev{};
  // The enumeration fails unless the structure states its own size.
  dev.cbSize = sizeof dev;
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &dev); ++i) {
    HKEY key = SetupDiOpenDevRegKey(set, &dev, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // A device whose key cannot be opened is passed over, and the rest are still listed.
    if (key == INVALID_HANDLE_VALUE) continue;
    // The port's name is kept in the device's own registry key, not among the properties read
    // below.
    const std::string portName = registryString(key, L"PortName");
    RegCloseKey(key);
    const std::optional<int> n = win::comNumber(portName);
    if (!n) continue;  // a printer port (LPT1)
    SerialDeviceInfo d;
    d.path = "COM" + std::to_string(*n);
    d.name = deviceProperty(set, dev, SPDRP_FRIENDLYNAME);
    d.driver = deviceProperty(set, dev, SPDRP_SERVICE);
    d.usbId = win::usbIdOf(deviceProperty(set, dev, SPDRP_HARDWAREID));
    // The manufacturer serves as the USB name, so it is left empty for ports without USB ids.
    if (!d.usbId.empty()) d.usbName = deviceProperty(set, dev, SPDRP_MFG);
    ports[*n] = d;
  }
  SetupDiDestroyDeviceInfoList(set);
}

// The ports the serial drivers have announced (the SERIALCOMM key of
// HARDWARE\DEVICEMAP), for those the device manager has no entry for.
void fromSerialComm(std::map<int, SerialDeviceInfo>& ports) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256], data[64];
    // Both sizes are overwritten by each call and must be set again for every value. The name's
    // length counts characters, the data's size counts bytes.
    DWORD nameLength = 255, dataSize = sizeof data - sizeof(wchar_t), type = 0;
    // The end of the list arrives as an error too, so any failure ends the loop.
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
        ERROR_SUCCESS)
      break;
    if (type != REG_SZ) continue;
    data[dataSize / sizeof(wchar_t)] = L'\0';
    const std::optional<int> n = win::comNumber(win::narrow(data));
    // A port already found keeps its fuller entry from the device manager.
    if (!n || ports.count(*n) != 0) continue;
    SerialDeviceInfo d;
    d.path = "COM" + std::to_string(*n);
    d.target = win::narrow(name);  // the driver's device, e.g. \Device\Serial0
    ports[*n] = d;
  }
  RegCloseKey(key);
}

}  // namespace

std::vector<SerialDeviceInfo> listSerialDevices() {
  std::map<int, SerialDeviceInfo> ports;  // COM2 before COM10
  fromDeviceManager(ports);
  fromSerialComm(ports);
  std::vector<SerialDeviceInfo> out;
  // The map is no longer needed, so its entries are moved out, in order of port number.
  for (auto& [n, d] : ports) out.push_back(std::move(d));
  return out;
}

}  // namespace trp520
