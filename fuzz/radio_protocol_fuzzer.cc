// Whatever a radio sends, the exchanges neither crash nor store a value
// outside 0..255, and the simulated radio's record reader holds up to any
// characters. The first byte picks the direction; the rest is what the
// radio answers, one character per read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/serial_port.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "radiolink/simulated_radio.h"
#include "shell/program_loop.h"

namespace {

using namespace trp520;

class ScriptedRadio final : public SerialPort {
 public:
  ScriptedRadio(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  int write(std::string_view) override { return 0; }
  int readChar() override { return i_ < n_ ? d_[i_++] : -err::kDeviceUnavailable; }
  void close() override {}

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t i_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool programming = data[0] & 1;

  TextScreen screen;
  ScriptedTerminal keys;
  FixedClock clock("12-22-2026", "14:30:05");
  FileStore files(std::filesystem::temp_directory_path());
  Console con(screen, keys);
  Program p(con, clock, files);
  p.openSerial = [&](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<ScriptedRadio>(data + 1, size - 1);
  };
  p.state.mem[3] = 134;
  p.state.memoryLoaded = true;
  p.state.menuChoice = programming ? MenuChoice::ProgramRadio : MenuChoice::ReadRadio;
  keys.type(std::string(8, ' '));
  try {
    runProgram(p, programming ? Next::ProgramRadio : Next::ReadRadio);
  } catch (const KeysExhausted&) {
  }
  for (Word w : p.state.mem.w)
    if (w < 0 || w > 255) std::abort();

  SimulatedRadio radio;
  for (std::size_t i = 1; i < size; ++i) radio.receive(data[i]);
  for (Word w : radio.eeprom().w)
    if (w < 0 || w > 255) std::abort();
  ParsedRecord r;
  if (size >= 1 + static_cast<std::size_t>(kRecordLength))
    (void)parseRecord(std::string_view(reinterpret_cast<const char*>(data + 1), kRecordLength), r);
  return 0;
}
