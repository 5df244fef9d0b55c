// --trace FILE: every character sent to and received from the radio, one
// a line, with the microseconds since the exchange began and the
// direction ("> " to the radio, "< " from it).
//
// The file is opened once, at start-up, so a name that cannot be written
// is known before any screen. Each line goes to the file as it happens,
// without a buffer: a trace of a silent handshake, or of a program that
// was killed, holds every character up to that moment. A line that cannot
// be written ends the trace there; failureNote() then says so once, for the
// line printed after the program ends. The trace never fails the program.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/line_file.h"
#include "platform/serial_port.h"

namespace trp520 {

class SerialTrace {
 public:
  // Creates `file` (or empties it) and writes its first line; nullptr with
  // `why` when either fails.
  static std::unique_ptr<SerialTrace> open(const std::string& file, std::string& why);
  ~SerialTrace();
  SerialTrace(const SerialTrace&) = delete;
  SerialTrace& operator=(const SerialTrace&) = delete;

  // The heading of one exchange over `device`; the time stamps count from here.
  void startExchange(const std::string& device);
  // One character, sent (">") or received ("<").
  void character(const char* direction, int c);
  // A line of its own: a failure of the port, the end of the exchange.
  void event(const std::string& text);

  // Empty while every line reached the file; otherwise one line saying
  // where the trace broke off and why.
  std::string failureNote() const;

 private:
  SerialTrace(std::unique_ptr<LineFile> out, std::string file);
  void line(std::string_view text);
  long long micros() const;

  std::unique_ptr<LineFile> out_;
  std::string file_;
  long long start_;
  long lines_ = 0;  // written in full
  std::size_t bytes_ = 0;
  int error_ = 0;   // the errno of the first line that was not
};

// The port of one exchange, with every character it moves traced.
class TracingSerialPort final : public WrappedSerialPort<> {
 public:
  // Starts an exchange over `device` in `trace`, which outlives the port.
  TracingSerialPort(std::unique_ptr<SerialPort> port, std::shared_ptr<SerialTrace> trace, const std::string& device);
  ~TracingSerialPort() override;
  TracingSerialPort(const TracingSerialPort&) = delete;
  TracingSerialPort& operator=(const TracingSerialPort&) = delete;

  int write(std::string_view bytes) override;
  int readChar() override;
  void close() override;

 private:
  std::shared_ptr<SerialTrace> trace_;
  bool closed_ = false;
};

}  // namespace trp520
