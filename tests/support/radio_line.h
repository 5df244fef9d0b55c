// A simulated radio (or a series of them) on a real pseudo-terminal, as
// the port a command opens: every open gets a fresh line to the same
// radio, and after a dropped line the series' next radio takes it, as a
// cable plugged in again. Read the radios only once stop() has run.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_port.h"
#include "radiolink/radio_on_pty.h"
#include "radiolink/radio_series.h"

namespace trp520::testing {

class RadioLine {
 public:
  explicit RadioLine(PeerDevice& device, RadioSeries* series = nullptr) : device_(device), series_(series) {}
  ~RadioLine() { stop(); }

  // CommandContext::openSerial.
  std::unique_ptr<SerialPort> open(const std::string& device, int& error, std::string& why);
  // Ends the radio's thread and waits for it.
  void stop();

  std::string lastDevice;  // the --port the command gave
  int opens = 0;
  // The port's n-th readChar (counted over every open, from 1) throws
  // BreakRequested, as Ctrl+C does while a read waits; 0 never.
  long breakAtRead = 0;

 private:
  PeerDevice& device_;
  RadioSeries* series_;
  std::unique_ptr<RadioOnPty> host_;
  long reads_ = 0;
};

}  // namespace trp520::testing
