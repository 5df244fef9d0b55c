// The serial port for the length of one exchange. It opens through the
// opener it is given, reports every failure to its host at the failing
// step (the screens: the handler in force; a command: its own report),
// lets the host mirror the screen and read the keyboard while a read
// waits, and closes on every way out (the break key, a failure, a handler
// that abandons the exchange), before the failure is shown. Its failures
// are of the transfer it serves (Programming or Reading), at the
// locations of the radio link (program/failure.h: OpenForProgramming ...
// SendEcho).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"
#include "program/failure.h"
#include "radiolink/cable_instructions.h"

namespace trp520 {

// Esc while the handshake still waits for the radio: the exchange is
// dropped and the program goes back to the main menu.
struct ExchangeAbandoned {};

// How long an exchange waits for the radio, for a run that nobody may be
// watching (the commands). The screens wait without limit: the technician
// is there to press Esc or Ctrl+C. Zero is no limit.
struct LinkLimits {
  // How long the radio is called before the exchange gives up: a failed
  // read at the call's answer (ErrorLocation::CallAnswer) with the device time-out (24).
  std::chrono::milliseconds calling{0};
  // The longest silence once the radio has answered the call: a failed
  // read with the device time-out (24) at the step that waited.
  std::chrono::milliseconds silence{0};
};

// Opens the radio's serial port; nullptr and an error number on failure,
// with a plain-text reason in `why` (the same as Program::openSerial).
using LinkOpener = std::function<std::unique_ptr<SerialPort>(int& error, std::string& why)>;

// What the port asks of the one that runs the exchange: the screens
// (radiolink/screen_exchange.h) or a command.
class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // Failure `f` of the port; `note` is the port's own account of it
  // (which device, what happened), or empty. Returns when the failing
  // step is skipped; otherwise throws.
  virtual void portFailed(const Failure& f, const std::string& note) = 0;
  // No port could be opened; `why` names the device and the reason.
  [[noreturn]] virtual void portUnavailable(const Failure& f, const std::string& why) = 0;
  // Called while a read waits (SerialPort::WaitHook): mirrors the screen;
  // returns how soon it must be called again, or zero.
  virtual std::chrono::microseconds whileWaiting() { return std::chrono::microseconds(0); }
  // Reads the keys typed so far and drops them; with `escAbandons`, Esc
  // abandons the exchange (ExchangeAbandoned).
  virtual void readKeys(bool escAbandons) { (void)escAbandons; }
  // With `on`, the break key raises a signal (Terminal::setBreakSignal).
  virtual void breakAsSignal(bool on) { (void)on; }
  // The port has closed: keys typed while it was open belong to nothing
  // that follows.
  virtual void portClosed() {}
};

class LinkPort {
 public:
  // Opens the port for transfer `t`, waiting for the radio within
  // `limits`. One that cannot be opened goes to the host
  // (portUnavailable), which abandons the exchange.
  LinkPort(const LinkOpener& open, LinkHost& host, Transfer t, LinkLimits limits = {});
  ~LinkPort();
  LinkPort(const LinkPort&) = delete;
  LinkPort& operator=(const LinkPort&) = delete;

  // Writes `chars` to the port in one go.
  void send(std::string_view chars, ErrorLocation location);
  // One character from the radio; 0 ("no character") when the handler in
  // force skipped the failed read.
  int receive(ErrorLocation location);
  // What a failure of this exchange is: Programming or Reading.
  FailureKind failureKind() const { return kind_; }
  void close();
  bool isOpen() const { return port_ != nullptr; }
  // While the radio is called (on), keys are watched and Esc on the
  // keyboard abandons the exchange (ExchangeAbandoned), and the calling
  // limit runs from the first call; once it has answered (off) the
  // transfer reads the line alone, the break key arrives as a signal and
  // each reply must come within the silence limit.
  void setCalling(bool on);
  // Reads the keys typed so far: Esc abandons the exchange while that is
  // on, the break key ends the program, others are dropped.
  void checkKeys();

 private:
  void report(int number, ErrorLocation location);
  std::chrono::microseconds onWait(bool keyReady);

  LinkHost& host_;
  FailureKind kind_;
  std::unique_ptr<SerialPort> port_;
  bool escAbandons_ = false;
  LinkLimits limits_;
  std::chrono::steady_clock::time_point callingEnds_{};  // with a calling limit, while calling
};

}  // namespace trp520
