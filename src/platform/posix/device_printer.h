// The printer as a file or device path (/dev/usb/lp0, /dev/lp0, a serial
// printer's tty, a named pipe, or a plain file that collects the listing).
// A device or a named pipe is written directly. A plain file (or a new
// one) is written beside its name and renamed over it when the listing is
// complete (platform/posix/replacing_file.h), so it holds exactly the last whole
// listing: a listing that fails or is abandoned leaves the previous file
// as it was. A path under /dev is never created: a printer that is
// unplugged (its device node gone) is not ready, rather than a listing
// silently written into a new file in /dev.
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
//   (EIO, ENODEV, ENXIO, EPIPE: unplugged, its reader closed) or because
//   the disk is full (ENOSPC, EDQUOT, EFBIG: /dev/full too)  -> 25 fault
//   a write on the open device fails otherwise              -> 57
//   the listing has not all gone out `patience` after the open (one
//   deadline for the whole listing, however slowly the device drains),
//   or the break key ended the wait for room                -> 24
//   close of a device reports a failure (the last data did not go out)
//                                                           -> 57
//   close of a file cannot put the listing in place (flush, rename)
//                                                           -> 25 fault
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/posix/replacing_file.h"
#include "platform/unique_fd.h"

namespace trp520 {

class DevicePrinter final : public PrinterSink {
 public:
  static std::unique_ptr<DevicePrinter> open(const std::string& path, int& error,
                                             std::chrono::milliseconds patience = std::chrono::seconds(60));
  // The error number for an errno of a failed open.
  static int openError(int errnoValue);
  // The error number for an errno of a failed write.
  static int writeError(int errnoValue);

  // Without close(), a listing file is dropped.
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  int write(std::string_view bytes) override;
  int close() override;
  void abandon() override;

 private:
  DevicePrinter(UniqueFd device, std::unique_ptr<ReplacingFile> file,
                std::chrono::steady_clock::time_point deadline)
      : device_(std::move(device)), file_(std::move(file)), deadline_(deadline) {}
  // What the listing is written to; -1 once closed or abandoned.
  int fd() const { return file_ ? file_->fd() : device_.get(); }
  UniqueFd device_;                      // a device or a named pipe
  std::unique_ptr<ReplacingFile> file_;  // or a listing file
  std::chrono::steady_clock::time_point deadline_;  // for the whole listing
};

}  // namespace trp520
