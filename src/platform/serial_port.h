// The radio's serial port as the exchanges see it: write characters, read
// one character (blocking, no time-out), close.
#pragma once

#include <string_view>

namespace trp520 {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Writes all of `bytes` in one go. Returns 0 or an error number.
  virtual int write(std::string_view bytes) = 0;
  // Blocks until one character arrives; returns it (0..255), or minus an
  // error number when the port failed.
  virtual int readChar() = 0;
  virtual void close() = 0;
};

}  // namespace trp520
