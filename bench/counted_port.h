// The port adapter with its system call counters kept when the exchange
// closes the port, for the figures of calls per turnaround.
#pragma once

#include <memory>

#include "platform/posix/posix_serial_port.h"

namespace trp520::bench {

class CountedPort final : public WrappedSerialPort<PosixSerialPort> {
 public:
  CountedPort(std::unique_ptr<PosixSerialPort> p, PosixSerialPort::Counters& c)
      : WrappedSerialPort(std::move(p)), c_(c) {}
  ~CountedPort() override { close(); }
  void close() override {
    if (!port_->isOpen()) return;
    c_ = port_->counters();
    port_->close();
  }

 private:
  PosixSerialPort::Counters& c_;
};

}  // namespace trp520::bench
