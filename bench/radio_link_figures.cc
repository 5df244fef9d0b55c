// Figures for the radio link over real pseudo-terminals against the
// simulated radio, every one min / median / max over the runs, each run
// of the program paired with a run of a bare write-one/read-one loop on a
// pty of its own, the ratio taken pair by pair:
//   1. the radio answering at once: time per stop-and-wait turnaround;
//   2. the radio paced at 9600 baud: the exchange's time, against the
//      bare loop on the same paced radio (both paced with the delivery
//      time measured for the pair) and, for reference, the line time;
//   3. system calls per turnaround of the port adapter, with the screen
//      mirrored at the pace of the real terminal.
// The program is the exchange code in this process, and the real binary:
// the commands (trp520 read, trp520 program) and the screens ("R", "T")
// on a pseudo-terminal of their own. Times are taken where the radio is,
// from the first character it receives to the last it sends.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_paths.h"
#include "bench/counted_port.h"
#include "bench/pty_program.h"
#include "bench/report.h"
#include "bench/scratch.h"
#include "bench/sections.h"
#include "codec/text_screen.h"
#include "console/console.h"
#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "platform/file_store.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/terminal.h"
#include "program/program.h"
#include "radiolink/codec.h"
#include "radiolink/radio_on_pty.h"
#include "radiolink/simulated_radio.h"
#include "shell/program_loop.h"

namespace trp520::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kProgrammingTurnarounds = 1 + 2 + 160;
constexpr long kReadingTurnarounds = 1 + 5 * (1 + 512);

DataMemory image(unsigned seed) {
  std::mt19937 rng(seed);
  DataMemory m;
  for (auto& w : m.w) w = static_cast<Word>(rng() % 256);
  m[layout::kVariantConfig] = 134;
  m[layout::kOscPrescaler] = static_cast<Word>(tables::kUhfProfile.word10);
  m[layout::kIfMultiplier] = static_cast<Word>(tables::kUhfProfile.word11);
  return m;
}

// When the radio saw its first character and sent its last, and how many
// characters crossed, from the pty peer's log.
struct LineClock {
  std::atomic<std::int64_t> first{-1}, last{0};
  std::atomic<long> chars{0};
  void attach(PtyPeer::Options& o) {
    o.log = [this](bool, std::uint8_t, std::int64_t micros) {
      std::int64_t none = -1;
      first.compare_exchange_strong(none, micros);
      last = micros;
      ++chars;
    };
  }
  double seconds() const { return static_cast<double>(last - first) / 1e6; }
  // Starts again at the next character (the screens ask for a
  // configuration between the handshake and the read).
  void restart() {
    first = -1;
    chars = 0;
  }
  // Waits until `expected` characters have crossed, or nothing has for
  // `quiet` after the first; false when the radio heard nothing.
  bool waitForEnd(long expected, std::chrono::milliseconds quiet) const {
    const auto limit = SteadyClock::now() + std::chrono::seconds(120);
    long seen = -1;
    auto since = SteadyClock::now();
    while (SteadyClock::now() < limit) {
      if (chars >= expected) return true;
      if (chars != seen) {
        seen = chars;
        since = SteadyClock::now();
      } else if (seen > 0 && SteadyClock::now() - since > quiet) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

// The exchange's characters both ways: what the bare loop sends and gets.
long exchangeChars(bool programming) {
  if (programming) return 2 + 2 * 23 + 160 * 23;  // "J" and its answer; 22-character records and their answers
  return 2 + 5 * (2 + 2 * 512);
}

struct Run {
  double seconds = 0;
  double deliveryMicros = 0;  // the pty's delivery time both ways, taken off when paced
  std::chrono::nanoseconds toMaster{0}, toSlave{0};
  long chars = 0;
  long turnsLeftOut = 0;  // the handshake, when the clock started after it
  PosixSerialPort::Counters sys;
  long paints = 0;
  bool ok = false;
};

// The keyboard and the mirror of the screen, as the real terminal has
// them but drawing nothing: one key for the cable instructions, and
// repaints of the changing screen at most every kRepaintInterval, the
// change in between held back, so the port's wakes for held-back repaints
// are counted as in the real program.
class MirrorTerminal final : public Terminal {
 public:
  std::optional<std::string> readKey(const TextScreen& screen, std::chrono::microseconds timeout) override {
    mirror(screen);
    if (!keyGiven_) {
      keyGiven_ = true;
      return std::string(" ");
    }
    if (timeout.count() < 0) throw KeysExhausted{};
    return std::nullopt;
  }
  std::chrono::microseconds refresh(const TextScreen& screen) override {
    if (screen.version() == shownVersion_) return std::chrono::microseconds(0);
    const auto due = lastPaint_ + kRepaintInterval - SteadyClock::now();
    if (due > SteadyClock::duration::zero())
      return std::chrono::duration_cast<std::chrono::microseconds>(due) + std::chrono::microseconds(1);
    mirror(screen);
    return std::chrono::microseconds(0);
  }
  void show(const TextScreen& screen) override { mirror(screen); }
  void beep() override {}
  long paints = 0;

 private:
  void mirror(const TextScreen& screen) {
    if (screen.version() == shownVersion_) return;
    shownVersion_ = screen.version();
    lastPaint_ = SteadyClock::now();
    ++paints;
  }
  bool keyGiven_ = false;
  std::uint64_t shownVersion_ = ~0ULL;
  SteadyClock::time_point lastPaint_{};
};

// The options of a radio host: paced or not, timed by `clock`, and for a
// paced bare loop the delivery time measured for its pair.
PtyPeer::Options hostOptions(int baud, LineClock& clock, std::optional<std::chrono::nanoseconds> toMaster = {},
                             std::optional<std::chrono::nanoseconds> toSlave = {}) {
  PtyPeer::Options o;
  o.baud = baud;
  o.idleTimeout = std::chrono::seconds(30);
  o.deliveryToMaster = toMaster;
  o.deliveryToSlave = toSlave;
  clock.attach(o);
  return o;
}

Run finish(const LineClock& clock, RadioOnPty& host) {
  Run r;
  r.seconds = clock.seconds();
  r.chars = clock.chars;
  r.deliveryMicros = static_cast<double>(host.delivery().count()) / 1000.0;
  r.toMaster = host.deliveryToMaster();
  r.toSlave = host.deliveryToSlave();
  r.ok = clock.first >= 0;
  return r;
}

// The exchange code of the screens in this process.
Run inProcess(bool programming, int baud) {
  SimulatedRadio radio({}, image(1));
  LineClock clock;
  std::string why;
  auto host = RadioOnPty::start(radio, hostOptions(baud, clock), why);
  if (!host) return {};
  PosixSerialPort::Counters sys;
  TextScreen screen;
  MirrorTerminal keys;
  FixedClock fixed("12-22-2026", "14:30:05");
  FileStore files(std::filesystem::temp_directory_path());
  Console con(screen, keys);
  Program p(con, fixed, files);
  p.openSerial = [&](int& e, std::string& w) -> std::unique_ptr<SerialPort> {
    auto port = PosixSerialPort::open(host->path(), &keys, e, w);
    if (!port) return nullptr;
    return std::make_unique<CountedPort>(std::move(port), sys);
  };
  p.state.mem = image(2);
  p.state.memoryLoaded = true;
  p.state.menuChoice = programming ? MenuChoice::ProgramRadio : MenuChoice::ReadRadio;
  try {
    runProgram(p, programming ? Next::ProgramRadio : Next::ReadRadio);
  } catch (const KeysExhausted&) {
  }
  host->stop();
  Run r = finish(clock, *host);
  r.sys = sys;
  r.paints = keys.paints;
  return r;
}

enum class Driver { Command, Screens };

// The real binary, as a command or on its screens, against a radio host
// of this process.
Run realBinary(Driver driver, bool programming, int baud, const Scratch& scratch) {
  SimulatedRadio radio({}, image(1));
  LineClock clock;
  std::string why;
  auto host = RadioOnPty::start(radio, hostOptions(baud, clock), why);
  if (!host) return {};
  PtyProgram::Launch launch;
  launch.env = scratch.env();
  launch.cwd = scratch.dir.string();
  const std::string bin = paths::program();
  if (driver == Driver::Command) {
    launch.stdinFromNull = true;
    if (programming)
      launch.argv = {bin, "program", "PLANO.DAT", "--port", host->path(), "--no-backup"};
    else
      launch.argv = {bin, "read", "--port", host->path(), "--no-backup", "-o", "LIDO.DAT"};
  } else {
    launch.argv = {bin, "--port", host->path(), "--no-backup"};
  }
  auto p = PtyProgram::start(launch, why);
  if (!p) return {};
  if (driver == Driver::Screens) {
    const bool ready = p->waitFor("VELTRON") && (p->send(" "), p->waitFor("Opcao:")) &&
                       (p->send(programming ? "T\r" : "R\r"), p->waitFor("Principal:")) &&
                       (p->send(programming ? "PLANO.DAT\r" : "LIDO.DAT\r"), p->waitFor("EEPROM"));
    if (!ready) return {};
    p->settle(std::chrono::milliseconds(20), std::chrono::milliseconds(20));
    p->send("x");
  }
  long leftOut = 0;
  if (driver == Driver::Screens && !programming) {
    // An empty data memory holds no configuration: after the handshake
    // the screens ask for one (99 channels), and the read follows.
    if (!p->waitFor("Disponiveis")) return {};
    clock.restart();
    leftOut = 1;
    p->send("4\r");
  }
  clock.waitForEnd(exchangeChars(programming) - 2 * leftOut, std::chrono::milliseconds(500));
  if (driver == Driver::Command) p->wait(std::chrono::seconds(10));
  p.reset();
  host->stop();
  Run r = finish(clock, *host);
  r.turnsLeftOut = leftOut;
  return r;
}

// The same exchange with nothing but write() and read() on a raw fd.
Run bareLoop(bool programming, int baud, std::optional<std::chrono::nanoseconds> toMaster = {},
             std::optional<std::chrono::nanoseconds> toSlave = {}) {
  SimulatedRadio radio({}, image(1));
  LineClock clock;
  std::string why;
  auto host = RadioOnPty::start(radio, hostOptions(baud, clock, toMaster, toSlave), why);
  if (!host) return {};
  const int fd = ::open(host->path().c_str(), O_RDWR | O_NOCTTY);
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);
  auto put = [&](const char* s, std::size_t n) {
    if (::write(fd, s, n) != static_cast<ssize_t>(n)) std::abort();
  };
  auto get = [&] {
    char c;
    if (::read(fd, &c, 1) != 1) std::abort();
    return c;
  };
  const DataMemory m = image(2);
  put("J", 1);
  get();
  if (programming) {
    const ScanTable scan = buildScanTable(m);
    for (int half = 0; half < 2; ++half) {
      RecordBytes b{};
      std::copy_n(scan.begin() + half * 8, 8, b.begin());
      const std::string r = buildRecord('P', half * 8, b);
      put(r.data(), r.size());
      get();
    }
    for (int blk = 0; blk < 5; ++blk)
      for (int a = 0; a < 256; a += 8) {
        const std::string r = buildRecord(recordLetter(blk), a, recordBytesAt(m, blk * 256 + a));
        put(r.data(), r.size());
        get();
      }
  } else {
    for (int blk = 0; blk < 5; ++blk) {
      const char cmd = readCommand(blk);
      put(&cmd, 1);
      char c = get();
      for (int i = 0; i < 512; ++i) {
        put(&c, 1);
        c = get();
      }
    }
  }
  ::close(fd);
  host->stop();
  return finish(clock, *host);
}

struct Program {
  const char* name;
  std::function<Run(bool programming, int baud)> run;
};

void printSystemCalls(const Run& m, long turns) {
  const double t = static_cast<double>(turns);
  std::printf("   %-46s %.2f write, %.2f read, %.2f poll, %.3f wake timer; screen mirrored %ld times\n",
              "system calls per turnaround (in this process)", static_cast<double>(m.sys.writes) / t,
              static_cast<double>(m.sys.reads) / t, static_cast<double>(m.sys.polls) / t,
              static_cast<double>(m.sys.wakes) / t, m.paints);
}

void radioLinkFigures(const ReportSettings& settings) {
  const Scratch scratch("radio");
  const Program programs[] = {
      {"in this process", [](bool p, int b) { return inProcess(p, b); }},
      {"trp520 read/program", [&](bool p, int b) { return realBinary(Driver::Command, p, b, scratch); }},
      {"trp520 screens R/T", [&](bool p, int b) { return realBinary(Driver::Screens, p, b, scratch); }},
  };
  std::printf("   %d pairs of runs each (program, then the bare loop); times where the radio is\n", settings.runs);
  std::printf("   %-46s %10s %10s %10s\n", "", "min", "median", "max");
  for (int baud : {0, 9600}) {
    std::printf(baud == 0 ? "   -- radio answering at once: time per turnaround\n"
                          : "   -- radio paced at 9600 baud (10 bits a character): the exchange's time\n");
    for (bool programming : {false, true}) {
      const long turns = programming ? kProgrammingTurnarounds : kReadingTurnarounds;
      const char* transfer = programming ? "programming" : "reading";
      std::printf("   %s, %ld turnarounds:\n", transfer, turns);
      for (const Program& program : programs) {
        std::vector<double> ours, bare, ratio, delivery, lineRatio, bareLineRatio;
        Run last;
        for (int i = 0; i < settings.runs; ++i) {
          const Run a = program.run(programming, baud);
          if (!a.ok) {
            std::printf("   %s %s: run %d failed\n", program.name, transfer, i + 1);
            continue;
          }
          // Paced, the bare loop takes off the delivery time measured
          // for the program's run: one measurement for the pair.
          const Run b = baud == 0 ? bareLoop(programming, 0) : bareLoop(programming, baud, a.toMaster, a.toSlave);
          if (!b.ok) continue;
          last = a;
          // Per turnaround, so a run timed from after the handshake
          // compares with the bare loop's whole exchange.
          const double aPer = a.seconds / static_cast<double>(turns - a.turnsLeftOut);
          const double bPer = b.seconds / static_cast<double>(turns);
          if (baud == 0) {
            ours.push_back(aPer * 1e6);
            bare.push_back(bPer * 1e6);
          } else {
            ours.push_back(a.seconds);
            bare.push_back(b.seconds);
            delivery.push_back(a.deliveryMicros);
            lineRatio.push_back(a.seconds / (static_cast<double>(a.chars) * 10.0 / baud));
            bareLineRatio.push_back(b.seconds / (static_cast<double>(b.chars) * 10.0 / baud));
          }
          ratio.push_back(aPer / bPer);
        }
        if (ours.empty()) continue;
        const std::string what = std::string(transfer) + ", " + program.name;
        const char* unit = baud == 0 ? "us" : "s";
        const int digits = baud == 0 ? 1 : 3;
        printFigure(what, spreadOf(ours), unit, digits);
        printFigure("  bare loop of the same pairs", spreadOf(bare), unit, digits);
        printRatio("  against the bare loop, pair by pair", spreadOf(ratio), baud == 0 ? 1.2 : 1.02);
        if (baud != 0) {
          printFigure("  pty delivery of each pair, both ways", spreadOf(delivery), "us");
          printFigure("  against the line time (for reference)", spreadOf(lineRatio), "", 4);
          printFigure("  the bare loop against the line time", spreadOf(bareLineRatio), "", 4);
        }
        if (program.name == programs[0].name) printSystemCalls(last, turns);
      }
    }
  }
}

}  // namespace

const Section kRadioLinkSection{"radio-link", "the exchanges over pseudo-terminals against a bare loop",
                                radioLinkFigures};

}  // namespace trp520::bench
