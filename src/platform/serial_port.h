// The radio's serial port as the exchanges see it: write characters, read
// one character (blocking; without a time-out unless one is set), close.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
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
  // keyboard, with false before the port waits for the line and every few
  // tens of milliseconds of silence. The caller mirrors the screen and
  // reads keys there, and may throw to abandon the wait. It returns how
  // soon it must be called again, however silent the line (a repaint held
  // back for its turn), or zero. Ports that watch no keyboard never call it.
  using WaitHook = std::function<std::chrono::microseconds(bool keyReady)>;
  virtual void setWaitHook(WaitHook hook) { (void)hook; }
  // While a transfer runs the keyboard is not read: with `watch` false,
  // readChar blocks on the line alone (one read per character; the break
  // key then reaches the program as a signal, see Terminal::setBreakSignal).
  virtual void setKeyboardWatch(bool watch) { (void)watch; }
  // The longest a read waits for a character: past it readChar returns
  // -err::kDeviceTimeout (24) and the line stays as it is, so the next read
  // waits again. A write that the line takes nothing of for as long
  // returns err::kDeviceTimeout too. Zero, the default, waits for ever, as the radio's protocol
  // does on the screens; a run without anyone watching sets a limit, so a
  // radio gone silent is told. Setting it costs no system call.
  virtual void setReadLimit(std::chrono::milliseconds limit) { (void)limit; }
  // A plain-text account of the last failure, for the line printed after
  // the program ends (empty when there is nothing to add).
  virtual std::string failureNote() const { return {}; }
};

// A port that hands everything to the port it wraps; a wrapper (a trace,
// a counter, a timer) overrides only what it adds, so no call can be
// forgotten on the way through.
template <class Inner = SerialPort>
class WrappedSerialPort : public SerialPort {
 public:
  explicit WrappedSerialPort(std::unique_ptr<Inner> port) : port_(std::move(port)) {}
  int write(std::string_view bytes) override { return port_->write(bytes); }
  int readChar() override { return port_->readChar(); }
  void close() override { port_->close(); }
  void setWaitHook(WaitHook hook) override { port_->setWaitHook(std::move(hook)); }
  void setKeyboardWatch(bool watch) override { port_->setKeyboardWatch(watch); }
  void setReadLimit(std::chrono::milliseconds limit) override { port_->setReadLimit(limit); }
  std::string failureNote() const override { return port_->failureNote(); }

 protected:
  std::unique_ptr<Inner> port_;
};

}  // namespace trp520
