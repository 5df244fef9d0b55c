// A long headless run: the whole program, driven by keys that walk the
// editor cycle over and over (header, radio parameters, every channel,
// back to the header; now and then the main menu and a save), prints the
// resident size as it goes. Memory must stay flat however long the run.
//
//   memory_walk [keys]       (default 200000)
//
// Built with the program (target memory_walk) and run by
// bench/idle_and_memory.sh.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/keys.h"
#include "codec/text_screen.h"
#include "datamemory/control_tables.h"
#include "datamemory/data_file.h"
#include "datamemory/data_memory.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "platform/file_store.h"
#include "platform/terminal.h"
#include "program/program.h"
#include "shell/program_loop.h"
#include "synth/synthesizer.h"

namespace {

using namespace trp520;

// kB of a field of /proc/self/status ("VmHWM", "VmRSS").
long statusKb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string want = std::string(field) + ":";
  while (std::getline(f, line))
    if (line.rfind(want, 0) == 0) return std::atol(line.c_str() + want.size());
  return -1;
}

// Keys from a cycle, produced as they are asked for (a queue of 200000
// keys would itself weigh on the figures), up to a total.
class WalkingTerminal final : public Terminal {
 public:
  WalkingTerminal(std::vector<std::string> cycle, long total) : cycle_(std::move(cycle)), total_(total) {}

  std::optional<std::string> readKey(const TextScreen&, std::chrono::microseconds) override {
    if (given_ == total_) throw KeysExhausted{};
    const std::string& k = cycle_[static_cast<std::size_t>(given_ % static_cast<long>(cycle_.size()))];
    ++given_;
    if (given_ % (total_ / 10) == 0)
      std::printf("  after %7ld keys: VmRSS %6ld kB  VmHWM %6ld kB\n", given_, statusKb("VmRSS"),
                  statusKb("VmHWM"));
    return k;
  }
  std::chrono::microseconds refresh(const TextScreen&) override { return std::chrono::microseconds(0); }
  void beep() override { ++beeps; }
  long beeps = 0;

 private:
  std::vector<std::string> cycle_;
  long total_;
  long given_ = 0;
};

void type(std::vector<std::string>& v, const std::string& text) {
  for (char c : text) v.emplace_back(1, c);
}
void line(std::vector<std::string>& v, const std::string& text) {
  type(v, text);
  v.emplace_back(1, keys::kEnter);
}

// From the main menu with the data set in memory: edit it, walk the whole
// cycle with changes on the way, save it, back to the main menu.
std::vector<std::string> editorCycle() {
  std::vector<std::string> v;
  line(v, "e");
  line(v, "");            // the data set in memory
  line(v, "s");           // new comment
  line(v, "Viatura 12 - base Curitiba");
  // Radio parameters: the timer, group scan twice, the first priority
  // channel typed, the key beep; up and down, then on to the channels.
  type(v, "TTTDDDTTDDT");
  line(v, "42");
  type(v, "DDTSSSSSS");
  v.push_back(keys::kDownKey);
  v.push_back(keys::kUpKey);
  type(v, "P");
  // Channel 1: its RX frequency typed again. Every other channel: down to
  // its RX CP mode, step it, back up, next channel.
  type(v, "DT");
  line(v, "450.0125");
  type(v, "SP");
  for (int k = 2; k <= 99; ++k) type(v, "DDDTSSSP");
  // Back on the header: no new comment; radio parameters, main menu.
  line(v, "n");
  type(v, "M");
  line(v, "g");
  line(v, "");            // same name
  type(v, "a");           // the title screen's key
  return v;
}

std::string fixture() {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[3] = 134;  // 99 channels, standard radio
  m[10] = static_cast<Word>(tables::kUhfProfile.word10);
  m[11] = static_cast<Word>(tables::kUhfProfile.word11);
  ControlValues cv;
  loadControlValues(m, cv);
  computeReferenceDividers(tables::kUhfProfile.referenceGroup, cv);
  for (int k = 1; k <= 99; ++k) {
    encodeFrequency(m, cv, 1, 12 * k + 6, 450.0 + 0.025 * k);
    encodeFrequency(m, cv, 1, 12 * k, 445.0 + 0.025 * k);
  }
  return writeDataFile(m, "WALK.DAT", "05-06-2007", "08:09:10");
}

}  // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 200000;
  if (total < 10) return 2;
  std::error_code ec;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string t = (base / "trp520-walk-XXXXXX").string();
  if (::mkdtemp(t.data()) == nullptr) return 1;
  const std::filesystem::path dir = t;
  std::ofstream(dir / "WALK.DAT", std::ios::binary) << fixture();

  std::printf("memory walk: %ld keys over the editor cycle\n", total);
  std::printf("  at start:           VmRSS %6ld kB  VmHWM %6ld kB\n", statusKb("VmRSS"), statusKb("VmHWM"));
  long cycles = 0;
  {
    const std::vector<std::string> cycle = editorCycle();
    WalkingTerminal term(cycle, total);
    TextScreen screen;
    FixedClock clock{"12-22-2026", "14:30:05"};
    FileStore files(dir);
    Console con(screen, term);
    Program p(con, clock, files);
    p.state.currentFileName = "WALK.DAT";
    p.state.menuChoice = MenuChoice::Edit;
    // Load it as "E" would, then walk from the main menu.
    for (Next n = Next::LoadDataFile; n != Next::HeaderScreen;) n = step(p, n);
    try {
      runProgram(p, Next::MainMenu);
      std::printf("  the run ended before the keys (at %s)\n", nextName(p.current));
    } catch (const KeysExhausted&) {
    }
    cycles = total / static_cast<long>(cycle.size());
    std::printf("  %ld cycles of %zu keys, %ld beeps, stopped at %s\n", cycles, cycle.size(), term.beeps,
                nextName(p.current));
  }
  std::printf("peak resident size (VmHWM): %ld kB\n", statusKb("VmHWM"));
  std::filesystem::remove_all(dir, ec);
  return 0;
}
