#include "shell/real_serial.h"

#include <memory>
#include <string>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "platform/error_numbers.h"
#include "platform/pty_peer.h"
#include "platform/serial_devices.h"
#include "platform/serial_ports.h"
#include "platform/serial_trace.h"
#include "program/program.h"
#include "radiolink/radio_on_pty.h"
#include "radiolink/simulated_radio.h"

namespace trp520 {
namespace {

// What the simulated radio holds before anything is programmed into it:
// a standard 99-channel UHF radio with no channel set.
DataMemory demoEeprom() {
  DataMemory m;
  newDataMemoryDefaults(m);
  clearDataMemory(m);
  m[layout::kVariantConfig] = 128 + layout::kVariantStandard;
  m[layout::kOscPrescaler] = static_cast<Word>(tables::kUhfProfile.word10);
  m[layout::kIfMultiplier] = static_cast<Word>(tables::kUhfProfile.word11);
  layout::setComment(m, "Radio simulado (trp520 --port sim)");
  return m;
}

// The port of "--port sim": the program's side of a pseudo-terminal whose
// other side is the simulated radio's thread, which ends with the port, or
// (without pseudo-terminals) the radio answering in the program's thread.
class SimulatedPort final : public WrappedSerialPort<> {
 public:
  SimulatedPort(std::shared_ptr<SimulatedRadio> radio, std::unique_ptr<RadioOnPty> host,
                std::unique_ptr<SerialPort> port)
      : WrappedSerialPort(std::move(port)), radio_(std::move(radio)), host_(std::move(host)) {}
  ~SimulatedPort() override { close(); }
  void close() override {
    port_->close();
    host_.reset();
  }

 private:
  std::shared_ptr<SimulatedRadio> radio_;  // outlives its thread and the port
  std::unique_ptr<RadioOnPty> host_;       // none when in-process
};

std::unique_ptr<SerialPort> traced(std::unique_ptr<SerialPort> port, const std::shared_ptr<SerialTrace>& trace,
                                   const std::string& device) {
  if (!port || !trace) return port;
  return std::make_unique<TracingSerialPort>(std::move(port), trace, device);
}

}  // namespace

SerialOpener realSerialOpener(const std::string& device, Terminal* terminal, std::shared_ptr<SerialTrace> trace) {
  if (device == "sim") {
    // One radio for the whole run, so what "T" programs "R" reads back.
    auto radio = std::make_shared<SimulatedRadio>(SimulatedRadioSettings{}, demoEeprom());
    return [radio, terminal, trace](int& error, std::string& why) -> std::unique_ptr<SerialPort> {
      if (!pseudoTerminalsAvailable())
        return traced(std::make_unique<SimulatedPort>(radio, nullptr, std::make_unique<InProcessRadioPort>(*radio)),
                      trace, "the simulated radio");
      PtyPeer::Options pace;
      pace.baud = 9600;  // as slow as the real thing
      auto host = RadioOnPty::start(*radio, pace, why);
      if (!host) {
        error = err::kDeviceUnavailable;
        return nullptr;
      }
      auto port = openSerialPort(host->path(), terminal, error, why);
      if (!port) return nullptr;
      return traced(std::make_unique<SimulatedPort>(radio, std::move(host), std::move(port)), trace,
                    "the simulated radio");
    };
  }
  return [device, terminal, trace](int& error, std::string& why) -> std::unique_ptr<SerialPort> {
    return traced(openSerialPort(device, terminal, error, why), trace, device);
  };
}

void wireRealSerial(Program& p, const std::string& device, std::shared_ptr<SerialTrace> trace) {
  p.openSerial = realSerialOpener(device, &p.con.terminal(), std::move(trace));
}

int listPorts(std::ostream& out) {
  const auto devices = listSerialDevices();
  if (devices.empty()) {
    out << "no serial ports found\n";
    return 0;
  }
  for (const auto& d : devices) out << describeSerialDevice(d) << "\n";
  return 0;
}

}  // namespace trp520
