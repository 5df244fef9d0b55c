// The printer as a file or device path (/dev/usb/lp0, /dev/lp0, a serial
// printer's tty, a named pipe, or a plain file that collects the listing).
// The path is opened for writing and truncated, never appended to, so a
// file holds exactly the last listing. A path under /dev is never created:
// a printer that is unplugged (its device node gone) is not ready, rather
// than a listing silently written into a new file in /dev.
//
// Error numbers (the program's own, platform/error_numbers.h):
//   open fails because nothing answers at the path: it does not exist
//   (ENOENT, ENOTDIR: a missing directory), no device behind it (ENXIO,
//   ENODEV: also a named pipe nobody reads), busy or interrupted (EBUSY,
//   EAGAIN, EINTR, ETIMEDOUT)                              -> 24 time-out
//   open fails for any other reason: permission, read-only file system,
//   a directory, a printer reporting an error (EIO), a full disk
//                                                           -> 25 fault
//   a write on the open device fails because the device has gone
//   (EIO, ENODEV, ENXIO, EPIPE: unplugged, its reader closed) -> 25 fault
//   a write on the open device fails otherwise              -> 57
//   the listing has not all gone out `patience` after the open (one
//   deadline for the whole listing, however slowly the device drains),
//   or the break key ended the wait for room                -> 24
//   close reports a failure (the last data did not go out)  -> 57
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/printer.h"

namespace trp520 {

class DevicePrinter final : public PrinterSink {
 public:
  static std::unique_ptr<DevicePrinter> open(const std::string& path, int& error,
                                             std::chrono::milliseconds patience = std::chrono::seconds(60));
  // The error number for an errno of a failed open.
  static int openError(int errnoValue);

  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  int write(std::string_view bytes) override;
  int close() override;

 private:
  DevicePrinter(int fd, std::chrono::steady_clock::time_point deadline) : fd_(fd), deadline_(deadline) {}
  int fd_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace trp520
