// Figures of the programming station: the real binary programming 1, 2, 4
// and 8 simulated radios at once, each on a pseudo-terminal of its own
// paced at 9600 baud, every run of N radios paired with a run of one
// radio right after it:
//   - the wall time of N radios against one (from the start of the
//     process to its end, pair by pair; the wire is the limit, so the
//     target for 4 radios is 1.05);
//   - the CPU time of the process per port (the kernel's account of the
//     finished process, user and system, divided by N);
//   - the system calls per turnaround per port, of the port adapter's own
//     counts, from the same command run in this process.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_paths.h"
#include "bench/counted_port.h"
#include "bench/pty_program.h"
#include "bench/report.h"
#include "bench/scratch.h"
#include "bench/sections.h"
#include "commands/command.h"
#include "commands/command_line.h"
#include "datamemory/data_memory.h"
#include "doubles/fixed_clock.h"
#include "platform/file_store.h"
#include "platform/posix/posix_serial_port.h"
#include "radiolink/radio_on_pty.h"
#include "radiolink/simulated_radio.h"

namespace trp520::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The programming exchange: the call, the scan table, 160 records.
constexpr long kTurnarounds = 1 + 2 + 160;
constexpr int kBaud = 9600;

// N blank radios, each on a paced pseudo-terminal of its own.
struct Radios {
  std::vector<std::unique_ptr<SimulatedRadio>> radios;
  std::vector<std::unique_ptr<RadioOnPty>> hosts;
  explicit Radios(int n) {
    DataMemory blank;
    clearDataMemory(blank);
    PtyPeer::Options o;
    o.baud = kBaud;
    o.idleTimeout = std::chrono::seconds(30);
    for (int i = 0; i < n; ++i) {
      radios.push_back(std::make_unique<SimulatedRadio>(SimulatedRadioSettings{}, blank));
      std::string why;
      auto host = RadioOnPty::start(*radios.back(), o, why);
      if (!host) return;
      hosts.push_back(std::move(host));
    }
  }
  bool ok(int n) const { return static_cast<int>(hosts.size()) == n; }
  std::vector<std::string> args() const {
    std::vector<std::string> a = {"program", "PLANO.DAT", "--no-backup", "--timeout", "5"};
    for (const auto& h : hosts) {
      a.push_back("--port");
      a.push_back(h->path());
    }
    return a;
  }
  ~Radios() {
    for (auto& h : hosts) h->stop();
  }
};

struct StationRun {
  double seconds = 0;
  double cpuMicros = 0;
  bool ok = false;
};

// The real binary on a terminal of its own (the status rows drawn), N
// radios.
StationRun realStation(int n, const Scratch& scratch) {
  Radios radios(n);
  if (!radios.ok(n)) return {};
  PtyProgram::Launch launch;
  launch.argv = radios.args();
  launch.argv.insert(launch.argv.begin(), paths::program());
  launch.env = scratch.env();
  launch.cwd = scratch.dir.string();
  launch.stdinFromNull = true;
  std::string why;
  const auto started = SteadyClock::now();
  auto p = PtyProgram::start(launch, why);
  if (!p) return {};
  const int status = p->wait(std::chrono::seconds(120));
  StationRun r;
  r.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
  r.cpuMicros = p->exitCpuMicros();
  r.ok = status == 0;
  return r;
}

// The same command in this process: each port's system calls.
std::vector<PosixSerialPort::Counters> stationCalls(int n, const Scratch& scratch) {
  Radios radios(n);
  if (!radios.ok(n)) return {};
  std::vector<PosixSerialPort::Counters> counters(static_cast<std::size_t>(n));
  std::ostringstream out, err;
  std::istringstream in;
  FileStore files(scratch.dir);
  FixedClock clock("12-22-2026", "14:30:05");
  commands::CommandContext ctx{out, err, in, files, clock, false, [](const char*) { return std::nullopt; }};
  ctx.openSerial = [&](const std::string& device, int& e, std::string& why) -> std::unique_ptr<SerialPort> {
    auto port = PosixSerialPort::open(device, nullptr, e, why);
    if (!port) return nullptr;
    for (int i = 0; i < n; ++i)
      if (radios.hosts[static_cast<std::size_t>(i)]->path() == device)
        return std::make_unique<CountedPort>(std::move(port), counters[static_cast<std::size_t>(i)]);
    return port;
  };
  if (commands::runCommandLine(radios.args(), ctx) != 0) return {};
  return counters;
}

void stationFigures(const ReportSettings& settings) {
  const Scratch scratch("station");
  std::printf("   %d pairs of runs each (N radios, then one radio), paced at %d baud, the real binary\n",
              settings.runs, kBaud);
  std::printf("   %-46s %10s %10s %10s\n", "", "min", "median", "max");
  for (int n : {1, 2, 4, 8}) {
    std::vector<double> wall, ratio, cpu;
    for (int i = 0; i < settings.runs; ++i) {
      const StationRun a = realStation(n, scratch);
      const StationRun b = n == 1 ? a : realStation(1, scratch);
      if (!a.ok || !b.ok) {
        std::printf("   %d radios: run %d failed\n", n, i + 1);
        continue;
      }
      wall.push_back(a.seconds);
      ratio.push_back(a.seconds / b.seconds);
      cpu.push_back(a.cpuMicros / 1000.0 / n);
    }
    if (wall.empty()) continue;
    const std::string what = std::to_string(n) + (n == 1 ? " radio" : " radios");
    printFigure(what + ", wall time", spreadOf(wall), "s", 3);
    if (n > 1) printRatio("  against one radio, pair by pair", spreadOf(ratio), 1.05);
    printFigure("  CPU per port", spreadOf(cpu), "ms", 1);
    const auto calls = stationCalls(n, scratch);
    if (calls.empty()) continue;
    double writes = 0, reads = 0, polls = 0;
    for (const auto& c : calls) {
      writes += static_cast<double>(c.writes);
      reads += static_cast<double>(c.reads);
      polls += static_cast<double>(c.polls);
    }
    const double t = static_cast<double>(kTurnarounds) * n;
    std::printf("   %-46s %.2f write, %.2f read, %.2f poll\n", "  system calls per turnaround per port",
                writes / t, reads / t, polls / t);
  }
}

}  // namespace

const Section kStationSection{"station", "N radios at once on paced pseudo-terminals against one",
                              stationFigures};

}  // namespace trp520::bench
