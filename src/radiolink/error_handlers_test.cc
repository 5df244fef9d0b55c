// Which handler is in force at each step of an exchange, seen through the
// failures of a port: the general handler skips a device error until the
// handshake (reading) or the scan table (programming) is done; then the
// transmit handler drops the exchange for 52 and 54 and reports any other
// failure, and the receive handler accepts what was read for 52 and 54.
#include <gtest/gtest.h>

#include "datamemory/layout.h"
#include "platform/error_numbers.h"
#include "radiolink/simulated_radio.h"
#include "tests/support/headless.h"

namespace trp520 {
namespace {

// The simulated radio behind a port whose n-th read or write fails.
class FailingPort final : public SerialPort {
 public:
  FailingPort(SimulatedRadio& radio, bool failWrite, int nth, int error)
      : inner_(radio), failWrite_(failWrite), nth_(nth), error_(error) {}
  int write(std::string_view b) override {
    if (failWrite_ && ++writes_ == nth_) return error_;
    return inner_.write(b);
  }
  int readChar() override {
    if (!failWrite_ && ++reads_ == nth_) return -error_;
    return inner_.readChar();
  }
  void close() override { inner_.close(); }

 private:
  InProcessRadioPort inner_;
  bool failWrite_;
  int nth_, error_;
  int writes_ = 0, reads_ = 0;
};

DataMemory radioImage() {
  DataMemory m;
  clearDataMemory(m);
  for (int i = 0; i < DataMemory::kWords; ++i) m[i] = static_cast<Word>((i * 7) % 256);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = 49;
  m[layout::kIfMultiplier] = 18;
  return m;
}

TEST(RadioLinkHandlers, InForceAtEachStep) {
  struct Case {
    const char* what;
    bool programming;
    bool failWrite;
    int nth;
    int error;
    std::string report;  // "Erro n na linha m"; empty: straight back to the main menu
    bool transferred;   // "... executado" and its two beeps
  };
  // Reads when programming: 1 the call's answer, 2 and 3 the scan table
  // replies, then one per record. Writes: 1 the call, 2 and 3 the scan
  // table, then the records. Reading: read 1 the call's answer, then the
  // block's characters; write 2 the command "b".
  const Case cases[] = {
      {"call's answer lost, skipped", true, false, 1, err::kDeviceIo, "", true},
      {"scan table reply lost, skipped", true, false, 2, err::kDeviceIo, "", true},
      {"record reply lost", true, false, 5, err::kDeviceIo, "Erro 57 na linha 531", false},
      {"record not written", true, true, 4, err::kDeviceIo, "Erro 57 na linha 530", false},
      {"port closed under the transmit handler", true, true, 10, err::kBadFileNameOrNumber, "", false},
      {"bad file mode under the transmit handler", true, false, 20, err::kBadFileMode, "", false},
      {"read's call answer lost, skipped", false, false, 1, err::kDeviceIo, "", true},
      {"block character lost", false, false, 50, err::kDeviceIo, "Erro 57 na linha 541", false},
      {"echo not written", false, true, 30, err::kDeviceIo, "Erro 57 na linha 542", false},
      {"port closed under the receive handler", false, false, 800, err::kBadFileNameOrNumber, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Headless h;
    SimulatedRadio radio({}, radioImage());
    h.program.openSerial = [&](int&, std::string&) -> std::unique_ptr<SerialPort> {
      return std::make_unique<FailingPort>(radio, c.failWrite, c.nth, c.error);
    };
    DataMemory previous;
    clearDataMemory(previous);
    previous[layout::kVariantConfig] = 134;
    h.state.mem = previous;
    h.state.memoryLoaded = c.programming;
    h.state.menuChoice = c.programming ? MenuChoice::ProgramRadio : MenuChoice::ReadRadio;
    h.keys.type(" ");
    const auto r = h.run(c.programming ? Next::ProgramRadio : Next::ReadRadio);
    EXPECT_EQ(r.result.exitStatus, 0);
    EXPECT_EQ(h.reportedError(), c.report);
    if (c.report.empty()) {
      EXPECT_EQ(r.stoppedAt, Next::MainMenu);
    } else {
      // In the key wait after the report, the data set as it was.
      EXPECT_EQ(h.at(23, 16, 14), "Opcao ignorada");
      EXPECT_EQ(h.state.mem, previous);
      EXPECT_EQ(h.state.memoryLoaded, c.programming);
    }
    // Two after a transfer, one for the key wait after a report.
    EXPECT_EQ(h.keys.beeps(), c.transferred ? 2 : c.report.empty() ? 0 : 1);
    EXPECT_EQ(h.program.handler, &generalErrorHandler);
    if (!c.programming && c.error == err::kBadFileNameOrNumber) {
      // What came before the failure is accepted; the rest stays emptied.
      EXPECT_TRUE(h.state.memoryLoaded);
      EXPECT_EQ(h.state.mem[100], radioImage()[100]);
      EXPECT_EQ(h.state.mem[1279], previous[1279]);
    }
    if (c.transferred) {
      EXPECT_EQ(c.programming ? radio.eeprom() : h.state.mem, c.programming ? h.state.mem : radioImage());
    }
  }
}

}  // namespace
}  // namespace trp520
