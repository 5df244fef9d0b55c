#include "platform/device_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/error_numbers.h"
#include "platform/fd_output.h"

namespace trp520 {

int DevicePrinter::openError(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EAGAIN:
    case EINTR:
    case ETIMEDOUT: return err::kDeviceTimeout;
    default: return err::kDeviceFault;
  }
}

std::unique_ptr<DevicePrinter> DevicePrinter::open(const std::string& path, int& error,
                                                   std::chrono::milliseconds patience) {
  error = 0;
  // Non-blocking, so that neither a named pipe without a reader nor a
  // printer that stops taking data can hang the program (waits for room
  // are bounded in writeBefore); never the controlling terminal.
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  std::error_code ec;
  const auto where = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (where.starts_with("/dev/")) flags &= ~O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    error = openError(errno);
    return nullptr;
  }
  return std::unique_ptr<DevicePrinter>(new DevicePrinter(fd, std::chrono::steady_clock::now() + patience));
}

DevicePrinter::~DevicePrinter() { close(); }

int DevicePrinter::write(std::string_view bytes) {
  if (fd_ < 0) return err::kDeviceIo;
  const int e = writeBefore(fd_, bytes, deadline_);
  if (e == 0) return 0;
  if (e == ETIMEDOUT || e == EINTR) return err::kDeviceTimeout;
  // The device has gone (unplugged, its reader closed): every later write
  // would fail too, so skipping the item would lose the rest of the
  // listing without a word.
  if (e == EIO || e == ENODEV || e == ENXIO || e == EPIPE) return err::kDeviceFault;
  return err::kDeviceIo;
}

int DevicePrinter::close() {
  if (fd_ < 0) return 0;
  const int r = ::close(fd_);
  fd_ = -1;
  return r == 0 || errno == EINTR ? 0 : err::kDeviceIo;
}

}  // namespace trp520
