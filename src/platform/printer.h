// The printer: a byte sink (the system spooler or a file or device path).
// Failures come back as error numbers: 24/25 when it cannot be reached,
// 57 for a failed write on an open device.
#pragma once

#include <string>
#include <string_view>

namespace trp520 {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // Returns 0 or an error number.
  virtual int write(std::string_view bytes) = 0;
  // Printer control bytes (ESC/P), which print nothing themselves. A
  // printer sends them on like any bytes; a plain-text destination drops
  // them. Returns 0 or an error number.
  virtual int control(std::string_view bytes) { return write(bytes); }
  // Finishes the job; returns 0 or an error number.
  virtual int close() = 0;
  // Gives up a job that did not reach its end (the printer not ready, the
  // break key). A printer finishes it like any other; a listing file is
  // dropped, so no half-written listing stands under its name.
  virtual void abandon() { close(); }
  // The printer's own account of its last failure (a spooler's message,
  // how long it was waited for), in a few words; empty when it has none.
  virtual std::string failureNote() const { return {}; }
};

}  // namespace trp520
