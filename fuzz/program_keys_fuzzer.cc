// A whole program with no terminal, driven by arbitrary keys from the main
// menu, over a directory holding a few data files. Whatever the keys, the
// program must not crash, every word of the data memory must stay a byte
// (0..255), nothing beside the program may be written, and the run may end
// only through "X" or the end of the keys: every failure (a file cut
// short, a printer, the radio) goes back to the main menu.
//
// The printer is in memory and the radio is simulated in the same thread.
//
// Input: the first byte chooses the start (bit 0: with file "A" already
// loaded, as after "E"; else an empty data memory) and the radio (bits 1
// and 2: a standard radio, a remote one, one with a single block, one of
// another model; bit 3: a printer that is not ready); the rest are keys
// (fuzz_support.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/text_screen.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_file.h"
#include "datamemory/data_memory.h"
#include "datamemory/layout.h"
#include "doubles/fixed_clock.h"
#include "doubles/memory_printer.h"
#include "doubles/scripted_terminal.h"
#include "editor/load_data_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/file_store.h"
#include "program/program.h"
#include "program/run_error.h"
#include "radiolink/simulated_radio.h"
#include "shell/program_loop.h"
#include "synth/synthesizer.h"

namespace {

using namespace trp520;
using fuzz::check;

constexpr std::uint64_t kCanary = 0x5A5AA5A55A5AA5A5ull;

// A data set with frequencies on a few channels and some signalling, so
// the channel screens have something to show.
std::string fixture(int word3, const tables::BandProfile& band, double rx, double shift) {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[3] = static_cast<Word>(word3);
  m[10] = static_cast<Word>(band.word10);
  m[11] = static_cast<Word>(band.word11);
  ControlValues cv;
  loadControlValues(m, cv);
  computeReferenceDividers(band.referenceGroup, cv);
  for (int k = 1; k <= 6; ++k) {
    encodeFrequency(m, cv, band.referenceGroup, 12 * k + 6, rx + 0.025 * k);
    if (k != 4) encodeFrequency(m, cv, band.referenceGroup, 12 * k, rx + 0.025 * k - shift);
  }
  m[12 + 4] = 1;           // TX analog CP
  m[12 + 5] = 12;
  m[24 + 10] = 2 + 16;     // RX digital CP, excluded from scan
  m[24 + 11] = 19;
  m[36 + 4] = 10 + 16;     // TX Ext+ with CPD, TX D/O
  layout::setComment(m, "Viatura 7 - fixture do fuzzer");
  return writeDataFile(m, "X", "05-06-2007", "08:09:10");
}

struct Fixtures {
  std::string a, b, c, d;
};

const Fixtures& fixtures() {
  static const Fixtures f = [] {
    Fixtures x;
    x.a = fixture(134, tables::kUhfProfile, 450.0, 5.0);   // 99 channels, standard
    x.b = fixture(22, tables::kVhfProfile, 150.0, 4.6);    // 2 channels, VHF
    x.c = fixture(71, tables::kUhfProfile, 460.0, 5.0);    // 20 channels, remote
    x.d = x.a.substr(0, x.a.size() / 2);                   // cut short: reported, back to the menu
    return x;
  }();
  return f;
}

// The parts of one run. Canaries before and after catch a write beside it.
struct Run {
  Run(const std::filesystem::path& dir, const SimulatedRadioSettings& r, const DataMemory& eeprom)
      : files(dir), radio(r, eeprom) {}
  std::uint64_t before[8];
  ScriptedTerminal keys;
  TextScreen screen;
  FixedClock clock{"12-22-2026", "14:30:05"};
  FileStore files;
  Console con{screen, keys};
  Program program{con, clock, files};
  MemoryPaper paper;
  SimulatedRadio radio;
  std::uint64_t after[8];
};

void checkImage(const DataMemory& m) {
  for (int i = 0; i < DataMemory::kWords; ++i) check(m[i] >= 0 && m[i] <= 255);
}

void checkState(const Run& r) {
  for (std::uint64_t c : r.before) check(c == kCanary);
  for (std::uint64_t c : r.after) check(c == kCanary);
  const ProgramState& s = r.program.state;
  checkImage(s.mem);
  if (s.pending) checkImage(s.pending->mem);
  check(s.channelCount == 0 || s.channelCount == 2 || s.channelCount == 8 || s.channelCount == 20 ||
        s.channelCount == 99);
  check(r.screen.row() >= 1 && r.screen.row() <= TextScreen::kRows);
  check(r.screen.col() >= 1 && r.screen.col() <= TextScreen::kCols);
}

class TempDir {
 public:
  TempDir() {
    // A memory file system where there is one: saves flush to disk.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string t = (base / "trp520-fuzz-XXXXXX").string();
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    check(::mkdtemp(buf.data()) != nullptr);
    path = buf.data();
  }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TempDir dir;
  const Fixtures& f = fixtures();
  dir.write("A", f.a);
  dir.write("B", f.b);
  dir.write("C", f.c);
  dir.write("D", f.d);

  SimulatedRadioSettings radio;
  switch ((data[0] >> 1) & 3) {
    case 0: break;
    case 1: radio.answer = '7'; break;
    case 2: radio.oneBlockLetter = 'B'; break;
    case 3: radio.answer = '5'; break;
  }
  DataMemory eeprom;
  clearDataMemory(eeprom);
  readDataFile(f.a, eeprom);
  auto run = std::make_unique<Run>(dir.path, radio, eeprom);
  for (auto& c : run->before) c = kCanary;
  for (auto& c : run->after) c = kCanary;
  Program& p = run->program;
  if (data[0] & 8) run->paper.openError = 25;
  p.openPrinter = memoryPrinterOpener(run->paper);
  p.openSerial = [&r = *run](int&, std::string&) -> std::unique_ptr<SerialPort> {
    return std::make_unique<InProcessRadioPort>(r.radio);
  };

  if (data[0] & 1) {
    p.state.menuChoice = MenuChoice::Edit;
    p.state.currentFileName = "A";
    check(loadDataFile(p) == Next::HeaderScreen);
    check(p.state.memoryLoaded && p.state.channelCount == 99);
  }
  fuzz::typeKeys(run->keys, data + 1, size - 1, fuzz::screenKeys());

  try {
    const RunResult r = runProgram(p, Next::MainMenu);
    // "X" confirmed: no failure ends the program.
    check(r.exitStatus == 0 && r.fatalText.empty());
  } catch (const KeysExhausted&) {
    // the end of the keys
  }
  // Anything else (the break key, ContinueAt or FatalError escaping the
  // loop, an index outside the data memory) leaves here as a crash.
  checkState(*run);
  check(!run->paper.open);  // the listing's printer is closed on every way out
  // To see where an input leads: TRP520_FUZZ_SHOW=1 ./program_keys_fuzzer FILE
  if (std::getenv("TRP520_FUZZ_SHOW") != nullptr) {
    std::fprintf(stderr, "stopped at %s, %zu keys left\n", nextName(p.current), run->keys.pending());
    for (int r = 1; r <= TextScreen::kRows; ++r) std::fprintf(stderr, "%2d|%s\n", r, run->screen.text(r).c_str());
  }
  return 0;
}
