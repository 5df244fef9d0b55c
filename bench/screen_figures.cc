// CPU and terminal bytes per key on the editor screens: the real binary
// on a pseudo-terminal of 80x25 moving the field arrow down the channel
// screen and typing a frequency, each run paired with a run of a minimal
// ncurses program (bench/minimal_screen) taking the same keys.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_paths.h"
#include "bench/pty_program.h"
#include "bench/report.h"
#include "bench/sections.h"

namespace trp520::bench {
namespace {

// The down arrow as the terminal type (xterm) sends it once a program
// has asked for the keypad's own sequences, as ncurses does.
constexpr const char* kDown = "\033OB";
constexpr int kArrows = 200;   // arrow keys a run
constexpr int kEntries = 10;   // frequencies typed a run
// The rows the arrow visits on channel 1 of the fixture (the two fields
// that do not apply to it are passed over), for the minimal program.
constexpr const char* kMarkerRows = "6,9,10,12,13,14,15,16,18,20,21";
// The longest cursor move of the terminal type used (ESC [ 2 4 ; 8 0 H).
constexpr double kCursorMoveBytes = 8;

struct KeyCost {
  double arrowCpu = 0, arrowBytes = 0;  // per arrow key
  double digitCpu = 0, digitBytes = 0;  // per character typed
  bool ok = false;
};

std::vector<std::string> terminalEnvironment(const std::string& home) {
  return {"TERM=xterm", "LANG=C.UTF-8", "HOME=" + home, "XDG_STATE_HOME=" + home, "PATH=/usr/bin:/bin"};
}

// Types the entries and arrows into a program that shows the channel
// screen with the arrow on the channel number, and measures them.
KeyCost measureKeys(PtyProgram& p) {
  KeyCost k;
  p.send(kDown);  // to the receive frequency
  p.settle();
  double cpu = 0, bytes = 0;
  int typed = 0;
  for (int e = 0; e < kEntries; ++e) {
    p.send("T");
    p.settle();
    const std::string value = e % 2 == 0 ? "450.0125" : "450.0250";
    const double c0 = p.cpuMicros();
    const std::size_t b0 = p.bytesRead();
    for (char ch : value) {
      p.send(std::string(1, ch));
      p.settle();
    }
    cpu += p.cpuMicros() - c0;
    bytes += static_cast<double>(p.bytesRead() - b0);
    typed += static_cast<int>(value.size());
    p.send("\r");
    p.settle();
  }
  k.digitCpu = cpu / typed;
  k.digitBytes = bytes / typed;
  const double c0 = p.cpuMicros();
  const std::size_t b0 = p.bytesRead();
  for (int i = 0; i < kArrows; ++i) {
    p.send(kDown);
    p.settle();
  }
  k.arrowCpu = (p.cpuMicros() - c0) / kArrows;
  k.arrowBytes = static_cast<double>(p.bytesRead() - b0) / kArrows;
  k.ok = true;
  return k;
}

KeyCost runProgram(const std::string& dir) {
  std::string why;
  auto p = PtyProgram::start({{paths::program()}, terminalEnvironment(dir), dir}, why);
  if (!p) return {};
  const bool there = p->waitFor("VELTRON") && (p->send(" "), p->waitFor("Opcao:")) &&
                     (p->send("E\r"), p->waitFor("Principal:")) && (p->send("FULL.DAT\r"), p->waitFor("comentarios")) &&
                     (p->send("\r"), p->waitFor("Radio")) && (p->send("P"), p->waitFor("Canal"));
  if (!there) {
    std::fprintf(stderr, "screens: the program never showed the channel screen\n");
    return {};
  }
  p->settle(std::chrono::milliseconds(50), std::chrono::milliseconds(50));
  return measureKeys(*p);
}

// The title screen's wait, left to run out: how long it lasts and how
// often the program wakes meanwhile.
struct TitleWait {
  double seconds = 0;
  double wakeUps = 0;
  bool ok = false;
};

TitleWait runTitle(const std::string& dir) {
  std::string why;
  auto p = PtyProgram::start({{paths::program()}, terminalEnvironment(dir), dir}, why);
  if (!p || !p->waitFor("VELTRON")) return {};
  const auto t0 = std::chrono::steady_clock::now();
  const long w0 = p->wakeUps();
  if (!p->waitFor("Opcao:")) return {};
  TitleWait t;
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  t.wakeUps = static_cast<double>(p->wakeUps() - w0);
  t.ok = w0 >= 0;
  return t;
}

KeyCost runMinimal(const std::string& dir) {
  std::string why;
  auto p = PtyProgram::start({{paths::minimalScreen(), kMarkerRows}, terminalEnvironment(dir), dir}, why);
  if (!p || !p->waitFor("->")) return {};
  p->settle(std::chrono::milliseconds(50), std::chrono::milliseconds(50));
  KeyCost k = measureKeys(*p);
  p->send("q");
  p->wait();
  return k;
}

void screenFigures(const ReportSettings& settings) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("trp520-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(paths::fixture("full.dat"), dir / "FULL.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  std::vector<double> ourArrowCpu, ourArrowBytes, ourDigitCpu, ourDigitBytes;
  std::vector<double> minArrowCpu, minArrowBytes, minDigitCpu, minDigitBytes;
  std::vector<double> arrowCpuRatio, digitCpuRatio, arrowBytesOver, digitBytesOver;
  for (int run = 0; run < settings.runs; ++run) {
    const KeyCost ours = runProgram(dir.string());
    const KeyCost bare = runMinimal(dir.string());
    if (!ours.ok || !bare.ok) {
      std::printf("   run %d failed (program %s, minimal %s)\n", run + 1, ours.ok ? "ok" : "failed",
                  bare.ok ? "ok" : "failed");
      continue;
    }
    ourArrowCpu.push_back(ours.arrowCpu);
    ourArrowBytes.push_back(ours.arrowBytes);
    ourDigitCpu.push_back(ours.digitCpu);
    ourDigitBytes.push_back(ours.digitBytes);
    minArrowCpu.push_back(bare.arrowCpu);
    minArrowBytes.push_back(bare.arrowBytes);
    minDigitCpu.push_back(bare.digitCpu);
    minDigitBytes.push_back(bare.digitBytes);
    arrowCpuRatio.push_back(ours.arrowCpu / bare.arrowCpu);
    digitCpuRatio.push_back(ours.digitCpu / bare.digitCpu);
    arrowBytesOver.push_back(ours.arrowBytes - bare.arrowBytes);
    digitBytesOver.push_back(ours.digitBytes - bare.digitBytes);
  }
  std::vector<double> titleSeconds, titleWakeUps;
  for (int run = 0; run < settings.runs; ++run) {
    const TitleWait t = runTitle(dir.string());
    if (!t.ok) continue;
    titleSeconds.push_back(t.seconds);
    titleWakeUps.push_back(t.wakeUps);
  }
  std::filesystem::remove_all(dir);
  if (!titleSeconds.empty()) {
    std::printf("   the title screen's wait, run out, %d runs (30000 polls of 0.1 ms: 3 s):\n",
                static_cast<int>(titleSeconds.size()));
    printFigure("  its length", spreadOf(titleSeconds), "s", 3);
    printFigure("  the program's wake-ups meanwhile", spreadOf(titleWakeUps), "(the drawing of the menu among them)", 0);
  }
  if (ourArrowCpu.empty()) return;
  std::printf("   %d pairs of runs; %d arrow keys and %d typed characters a run\n", static_cast<int>(ourArrowCpu.size()),
              kArrows, kEntries * 8);
  std::printf("   %-46s %10s %10s %10s\n", "", "min", "median", "max");
  printFigure("arrow key: trp520 CPU", spreadOf(ourArrowCpu), "us");
  printFigure("arrow key: minimal ncurses program CPU", spreadOf(minArrowCpu), "us");
  printRatio("arrow key: CPU ratio, pair by pair", spreadOf(arrowCpuRatio), 2.0);
  printFigure("typed digit: trp520 CPU", spreadOf(ourDigitCpu), "us");
  printFigure("typed digit: minimal ncurses program CPU", spreadOf(minDigitCpu), "us");
  printRatio("typed digit: CPU ratio, pair by pair", spreadOf(digitCpuRatio), 2.0);
  printFigure("arrow key: trp520 terminal bytes", spreadOf(ourArrowBytes), "bytes", 2);
  printFigure("arrow key: minimal program terminal bytes", spreadOf(minArrowBytes), "bytes", 2);
  printFigure("typed digit: trp520 terminal bytes", spreadOf(ourDigitBytes), "bytes", 2);
  printFigure("typed digit: minimal program terminal bytes", spreadOf(minDigitBytes), "bytes", 2);
  const Spread arrowOver = spreadOf(arrowBytesOver), digitOver = spreadOf(digitBytesOver);
  std::printf("   bytes over the minimal program, pair by pair (target: at most one cursor move, %.0f bytes):\n",
              kCursorMoveBytes);
  printFigure("  arrow key", arrowOver, arrowOver.median <= kCursorMoveBytes ? "bytes: met" : "bytes: NOT MET", 2);
  printFigure("  typed digit", digitOver, digitOver.median <= kCursorMoveBytes ? "bytes: met" : "bytes: NOT MET", 2);
}

}  // namespace

const Section kScreenSection{"screens", "CPU and terminal bytes per key, against a minimal ncurses program",
                             screenFigures};

}  // namespace trp520::bench
