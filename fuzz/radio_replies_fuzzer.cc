// The reply handling of both radio exchanges, with a serial port that
// answers every read with the next fuzz byte. When the bytes run out the
// port fails every read with a device input/output error (57), as a line
// that has gone dead would; from there the exchange must be abandoned with
// its report, and the data set in memory be as it was before the exchange.
// Only the handshake, where the general handler skips the
// failed read, may go on calling the radio for ever, and then only with a
// pause between calls, never spinning. Throughout: stop-and-wait (nothing
// is sent before the previous transmission was answered), every
// transmission is a call, a read command, an echo of what came, or a
// well-formed record; every word of the data memory stays 0..255; the
// port is closed on every way out.
//
// Input: the first byte chooses the exchange (bit 0: programming, else
// reading) and the data memory's word 3 (bit 1: no configuration yet, so
// the read asks for one); the rest are the radio's characters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "codec/text_screen.h"
#include "console/console.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_memory.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "fuzz/fuzz_support.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/serial_port.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "shell/program_loop.h"

namespace {

using namespace trp520;
using fuzz::check;

// Calls that may go on after the line died, before the run is stopped.
constexpr int kCallsAfterDeath = 200;
// Failed reads in a row without a pause: more is a spin.
constexpr int kReadsWithoutPause = 16;

// Thrown out of a read to stop a run that keeps calling a dead line.
struct StillCalling {};

// What happened on the line; outlives the port, which the link destroys.
struct Line {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t next = 0;
  long reads = 0, writes = 0;
  int lastChar = -1;          // the last character read other than "J"
  int failedReads = 0;
  int readsSincePause = 0;
  int pausesSeen = 0;
  int opens = 0, closes = 0;
  bool open = false;
};

class ReplyPort final : public SerialPort {
 public:
  ReplyPort(Line& line, const FixedClock& clock) : line_(line), clock_(clock) {
    ++line_.opens;
    line_.open = true;
  }
  ~ReplyPort() override { line_.open = false; }

  int write(std::string_view bytes) override {
    check(line_.open);
    // Stop-and-wait: the radio has answered every earlier transmission.
    check(line_.writes <= line_.reads);
    ++line_.writes;
    if (bytes.size() == 1) {
      const char c = bytes[0];
      check(c == 'J' || blockOfReadCommand(c) >= 0 || static_cast<unsigned char>(c) == line_.lastChar);
    } else {
      ParsedRecord r;
      check(bytes.size() == static_cast<std::size_t>(kRecordLength));
      check(parseRecord(bytes, r) == RecordCheck::Ok);
    }
    return 0;
  }

  int readChar() override {
    check(line_.open);
    ++line_.reads;
    if (clock_.pauses() != line_.pausesSeen) {
      line_.pausesSeen = clock_.pauses();
      line_.readsSincePause = 0;
    }
    if (line_.next < line_.size) {
      const int c = line_.data[line_.next++];
      if (c != 'J') line_.lastChar = c;
      return c;
    }
    ++line_.failedReads;
    check(++line_.readsSincePause <= kReadsWithoutPause);
    if (line_.failedReads > kCallsAfterDeath) throw StillCalling{};
    return -err::kDeviceIo;
  }

  void close() override {
    ++line_.closes;
    line_.open = false;
  }

 private:
  Line& line_;
  const FixedClock& clock_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool programming = data[0] & 1;
  const bool unconfigured = data[0] & 2;

  Line line;
  line.data = data + 1;
  line.size = size - 1;

  TextScreen screen;
  ScriptedTerminal keys;
  FixedClock clock("12-22-2026", "14:30:05");
  FileStore files("/nonexistent-trp520-fuzz");
  Console con(screen, keys);
  Program p(con, clock, files);
  p.openSerial = [&](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<ReplyPort>(line, clock);
  };
  auto& s = p.state;
  clearDataMemory(s.mem);
  newDataMemoryDefaults(s.mem);
  s.mem[3] = unconfigured ? 6 : 134;
  s.mem[10] = static_cast<Word>(tables::kUhfProfile.word10);
  s.mem[11] = static_cast<Word>(tables::kUhfProfile.word11);
  s.memoryLoaded = true;
  s.channelCount = 99;
  s.menuChoice = programming ? MenuChoice::ProgramRadio : MenuChoice::ReadRadio;
  // The instruction screen's key, a configuration if one is asked, the
  // key of a closing wait.
  keys.type(" ");
  keys.typeLine("4");
  keys.type(" ");

  const DataMemory before = s.mem;
  bool stillCalling = false;
  try {
    runProgram(p, programming ? Next::ProgramRadio : Next::ReadRadio);
    check(false);  // only "X" ends the loop, and no key here types it
  } catch (const KeysExhausted&) {
  } catch (const StillCalling&) {
    stillCalling = true;
  }
  // Anything else leaving the loop (an index outside the data memory, a
  // handler's continuation escaping) is a crash.

  if (stillCalling) {
    // Only the handshake calls a dead line again, under the general handler.
    check(p.handler == &generalErrorHandler);
  } else if (line.failedReads > 0) {
    // A dead line during a transfer abandons it: the data set in memory
    // is the one the exchange started with.
    check(s.mem == before && s.memoryLoaded && !s.pending);
  }
  for (int i = 0; i < DataMemory::kWords; ++i) check(s.mem[i] >= 0 && s.mem[i] <= 255);
  if (s.pending)
    for (int i = 0; i < DataMemory::kWords; ++i) check(s.pending->mem[i] >= 0 && s.pending->mem[i] <= 255);
  // The link closed the port however the run ended.
  check(!line.open && line.closes >= line.opens);
  // To see where an input leads: TRP520_FUZZ_SHOW=1 ./radio_replies_fuzzer FILE
  if (std::getenv("TRP520_FUZZ_SHOW") != nullptr) {
    std::fprintf(stderr, "%s at %s: %ld reads (%d failed), %ld writes%s%s\n", programming ? "programming" : "reading",
                 nextName(p.current), line.reads, line.failedReads, line.writes, line.failedReads > 0 && !stillCalling ? ", abandoned" : "",
                 stillCalling ? ", still calling" : "");
    for (int r = 1; r <= TextScreen::kRows; ++r)
      if (screen.text(r).find_first_not_of(' ') != std::string::npos)
        std::fprintf(stderr, "%2d|%s\n", r, screen.text(r).c_str());
  }
  return 0;
}
