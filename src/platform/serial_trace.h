// --trace FILE: a serial port that writes every character sent and
// received to a file, one a line, with the microseconds since the port
// was opened and the direction ("> " to the radio, "< " from it).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace trp520 {

class TracingSerialPort final : public WrappedSerialPort<> {
 public:
  // Wraps `port`; nullptr with `why` when `file` cannot be created.
  // `append` adds to the file (the later exchanges of one run).
  static std::unique_ptr<SerialPort> wrap(std::unique_ptr<SerialPort> port, const std::string& file,
                                          const std::string& device, std::string& why, bool append = false);
  ~TracingSerialPort() override;
  TracingSerialPort(const TracingSerialPort&) = delete;
  TracingSerialPort& operator=(const TracingSerialPort&) = delete;

  int write(std::string_view bytes) override;
  int readChar() override;
  void close() override;

 private:
  TracingSerialPort(std::unique_ptr<SerialPort> port, std::FILE* f);
  void line(const char* dir, int c);
  long long micros() const;

  std::FILE* f_;
  long long start_;
};

}  // namespace trp520
