// The radio's serial port as the exchanges see it: write characters, read
// one character (blocking, no time-out), close.
#pragma once

#include <functional>
#include <string>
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

  // Called while readChar waits: with true when a key is ready on the
  // keyboard, with false every few tens of milliseconds of silence. The
  // caller mirrors the screen and reads keys there, and may throw to
  // abandon the wait. Ports that watch no keyboard never call it.
  virtual void setWaitHook(std::function<void(bool keyReady)> hook) { (void)hook; }
  // A plain-text account of the last failure, for the line printed after
  // the program ends (empty when there is nothing to add).
  virtual std::string failureNote() const { return {}; }
};

}  // namespace trp520
