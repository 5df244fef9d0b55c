/*
 * Lists the serial ports a user could choose: first the stable links in /dev/serial/by-id, then
 * the plain ttyUSB, ttyACM and ttyS names. Each entry is filled from sysfs by climbing from the
 * tty's device directory towards the root. Missing directories or attributes leave fields empty
 * instead of failing the listing.
 */
#include "platform/serial_devices.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/unique_fd.h"

namespace trp520 {
namespace fs = std::filesystem;
namespace {

std::string firstLine(const fs::path& p) {
  std::ifstream f(p);
  std::string s;
  std::getline(f, s);
  return s;
}

// Driver and USB identity from /sys/class/tty/NAME/device.
void fillFromSys(const std::string& kernelName, SerialDeviceInfo& d) {
  std::error_code ec;
  const fs::path dev = fs::path("/sys/class/tty") / kernelName / "device";
  // Resolves the symbolic link, so that parent_path() climbs the real device tree.
  const fs::path start = fs::canonical(dev, ec);
  if (ec) return;
  // Newer kernels put a serial-base "port" device between the tty and the
  // driver of the hardware; the driver worth naming is above it.
  for (fs::path p = start; !p.empty() && p != p.root_path(); p = p.parent_path()) {
    const fs::path driver = fs::canonical(p / "driver", ec);
    if (ec) continue;
    if (driver.string().find("/serial-base/") != std::string::npos) continue;
    d.driver = driver.filename().string();
    break;
  }
  // The USB identity sits on the device's own directory, above the interface the tty hangs from,
  // so this climb starts again and stops at the first idVendor.
  for (fs::path p = start; !p.empty() && p != p.root_path(); p = p.parent_path()) {
    if (fs::exists(p / "idVendor", ec)) {
      d.usbId = firstLine(p / "idVendor") + ":" + firstLine(p / "idProduct");
      std::string name = firstLine(p / "manufacturer");
      const std::string product = firstLine(p / "product");
      if (!product.empty()) name += (name.empty() ? "" : " ") + product;
      d.usbName = name;
      return;
    }
  }
}

// Whether a ttyS device has a UART behind it: the kernel makes a number of
// them whether or not the machine has the hardware.
bool uartAnswers(const std::string& path, std::string& note) {
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY from taking the port as
  // controlling terminal.
  const UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    if (errno == EACCES || errno == EPERM) {
      note = "not checked: permission denied";
      // A port that may not be opened stays in the list with the note, since it could still be
      // real.
      return true;
    }
    return false;
  }
  serial_struct ss{};
  return ioctl(fd.get(), TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
}

std::vector<std::string> sortedNames(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) == 0 && n.size() > prefix.size()) names.push_back(n);
  }
  // ttyS2 before ttyS10.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    // With a common prefix, the shorter name has the smaller number: ttyS2 has 5 characters,
    // ttyS10 has 6.
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
  return names;
}

}  // namespace

std::vector<SerialDeviceInfo> listSerialDevices() {
  std::vector<SerialDeviceInfo> out;
  std::error_code ec;
  std::vector<fs::path> byId;
  for (const auto& e : fs::directory_iterator("/dev/serial/by-id", ec)) byId.push_back(e.path());
  std::sort(byId.begin(), byId.end());
  for (const auto& link : byId) {
    SerialDeviceInfo d;
    d.path = link.string();
    const fs::path target = fs::canonical(link, ec);
    // A link whose target cannot be resolved is still listed, with its path alone.
    if (!ec) {
      d.target = target.string();
      fillFromSys(target.filename().string(), d);
    }
    out.push_back(d);
  }
  for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
    // A port that has a by-id link appears again here under its plain name; the link entry's
    // `target` holds that same /dev path.
    for (const std::string& name : sortedNames("/dev", prefix)) {
      SerialDeviceInfo d;
      d.path = "/dev/" + name;
      if (std::string(prefix) == "ttyS" && !uartAnswers(d.path, d.note)) continue;
      fillFromSys(name, d);
      out.push_back(d);
    }
  }
  return out;
}

}  // namespace trp520
