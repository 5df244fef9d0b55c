#include "tests/support/radio_line.h"

#include <csignal>

#include "platform/error_numbers.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/terminal.h"

namespace trp520::testing {

namespace {

// Counts the reads of the port and plays Ctrl+C at the chosen one.
class BreakingPort final : public WrappedSerialPort<> {
 public:
  BreakingPort(std::unique_ptr<SerialPort> port, long& reads, long breakAt)
      : WrappedSerialPort(std::move(port)), reads_(reads), breakAt_(breakAt) {}
  ~BreakingPort() override { port_->close(); }
  int readChar() override {
    if (++reads_ == breakAt_) throw BreakRequested{SIGINT};
    return port_->readChar();
  }

 private:
  long& reads_;
  long breakAt_;
};

}  // namespace

std::unique_ptr<SerialPort> RadioLine::open(const std::string& device, int& error, std::string& why) {
  lastDevice = device;
  ++opens;
  stop();
  if (series_ != nullptr && series_->hangUp()) series_->lineBack();
  if (device_.hangUp()) {
    // A radio alone that dropped the line: no line comes back.
    error = err::kDeviceUnavailable;
    why = "the simulated radio dropped the line";
    return nullptr;
  }
  PtyPeer::Options o;
  o.idleTimeout = std::chrono::seconds(10);  // a command that hangs is told, never a test
  host_ = RadioOnPty::start(device_, o, why);
  if (!host_) {
    error = err::kDeviceUnavailable;
    return nullptr;
  }
  auto port = PosixSerialPort::open(host_->path(), nullptr, error, why);
  if (!port) return nullptr;
  return std::make_unique<BreakingPort>(std::move(port), reads_, breakAtRead);
}

void RadioLine::stop() {
  if (host_) host_->stop();
}

}  // namespace trp520::testing
