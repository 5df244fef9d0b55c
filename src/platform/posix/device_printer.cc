#include "platform/posix/device_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/error_numbers.h"
#include "platform/posix/fd_output.h"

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

int DevicePrinter::writeError(int e) {
  switch (e) {
    case 0: return 0;
    // The deadline for the listing passed, or the break key ended the wait.
    case ETIMEDOUT:
    case EINTR: return err::kDeviceTimeout;
    // The device has gone (unplugged, its reader closed), or the disk
    // takes no more: every later write would fail too, so skipping the
    // item would lose the rest of the listing without a word.
    case EIO:
    case ENODEV:
    case ENXIO:
    case EPIPE:
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDeviceFault;
    default: return err::kDeviceIo;
  }
}

std::unique_ptr<DevicePrinter> DevicePrinter::open(const std::string& path, int& error,
                                                   std::chrono::milliseconds patience) {
  error = 0;
  const auto deadline = std::chrono::steady_clock::now() + patience;  // for the whole listing
  std::error_code ec;
  const auto where = std::filesystem::absolute(path, ec).lexically_normal().string();
  const bool underDev = where.starts_with("/dev/");
  struct stat st{};
  const bool exists = !path.empty() && ::stat(path.c_str(), &st) == 0;
  if (exists ? S_ISREG(st.st_mode) : !underDev) {
    auto file = std::make_unique<ReplacingFile>();
    if (const int e = file->create(path); e != 0) {
      error = openError(e);
      return nullptr;
    }
    return std::unique_ptr<DevicePrinter>(new DevicePrinter(UniqueFd(), std::move(file), deadline));
  }
  // Non-blocking, so that neither a named pipe without a reader nor a
  // printer that stops taking data can hang the program (waits for room
  // are bounded in writeBefore); never the controlling terminal.
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (underDev) flags &= ~O_CREAT;
  UniqueFd fd(::open(path.c_str(), flags, 0666));
  if (!fd) {
    error = openError(errno);
    return nullptr;
  }
  return std::unique_ptr<DevicePrinter>(new DevicePrinter(std::move(fd), nullptr, deadline));
}

DevicePrinter::~DevicePrinter() { abandon(); }

// A plain file never makes a write wait, so the deadline and the break key
// of writeBefore serve it as they serve a device.
int DevicePrinter::write(std::string_view bytes) {
  if (fd() < 0) return err::kDeviceIo;
  return writeError(writeBefore(fd(), bytes, deadline_));
}

int DevicePrinter::close() {
  if (file_) {
    const int e = file_->commit();
    file_.reset();
    return e == 0 ? 0 : err::kDeviceFault;
  }
  const int e = device_.close();
  return e == 0 || e == EINTR ? 0 : err::kDeviceIo;
}

void DevicePrinter::abandon() {
  if (file_) {
    file_.reset();  // drops the temporary file
    return;
  }
  close();
}

}  // namespace trp520
