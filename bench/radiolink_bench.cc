// Figures for the radio link over a real pseudo-terminal against the
// simulated radio:
//   1. wall time per stop-and-wait turnaround of the program's exchange
//      code against a bare write-one/read-one loop on the same kind of pty;
//   2. with the radio paced at 9600 baud, total time against the line time
//      of the characters exchanged;
//   3. system calls per turnaround, as counted by the port adapter, with
//      the screen mirrored at the pace of the real terminal (a change held
//      back for its turn sets a wake timer; see platform/line_wake.h).
// A plain main: the figures are ratios, printed once.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

namespace {

using namespace trp520;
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

struct Measure {
  double seconds = 0;  // first write to last reply
  double deliveryMicros = 0;  // the pty's own delivery time both ways, taken off when paced
  PosixSerialPort::Counters sys;
  long paints = 0;  // mirrors of the screen
  long radioReceived = 0, radioSent = 0;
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

// Times the exchange from its first write to its last read.
class TimedPort final : public WrappedSerialPort<PosixSerialPort> {
 public:
  TimedPort(std::unique_ptr<PosixSerialPort> p, Measure& m) : WrappedSerialPort(std::move(p)), m_(m) {}
  ~TimedPort() override { close(); }
  int write(std::string_view b) override {
    if (!started_) {
      started_ = true;
      start_ = SteadyClock::now();
    }
    return port_->write(b);
  }
  int readChar() override {
    const int c = port_->readChar();
    last_ = SteadyClock::now();
    return c;
  }
  void close() override {
    if (!port_->isOpen()) return;
    m_.seconds = std::chrono::duration<double>(last_ - start_).count();
    m_.sys = port_->counters();
    port_->close();
  }

 private:
  Measure& m_;
  bool started_ = false;
  SteadyClock::time_point start_, last_;
};

Measure runExchange(bool programming, int baud) {
  SimulatedRadio radio({}, image(1));
  std::string why;
  PtyPeer::Options o;
  o.baud = baud;
  o.idleTimeout = std::chrono::seconds(30);
  auto host = RadioOnPty::start(radio, o, why);
  if (!host) {
    std::fprintf(stderr, "no pty: %s\n", why.c_str());
    std::exit(1);
  }
  Measure m;
  TextScreen screen;
  MirrorTerminal keys;
  FixedClock clock("12-22-2026", "14:30:05");
  FileStore files(std::filesystem::temp_directory_path());
  Console con(screen, keys);
  Program p(con, clock, files);
  p.openSerial = [&](int& e, std::string& w) -> std::unique_ptr<SerialPort> {
    auto port = PosixSerialPort::open(host->path(), &keys, e, w);
    if (!port) return nullptr;
    return std::make_unique<TimedPort>(std::move(port), m);
  };
  p.state.mem = image(2);
  p.state.memoryLoaded = true;
  if (programming)
    p.state.menuChoice = MenuChoice::ProgramRadio;
  else
    p.state.menuChoice = MenuChoice::ReadRadio;
  try {
    runProgram(p, programming ? Next::ProgramRadio : Next::ReadRadio);
  } catch (const KeysExhausted&) {
  }
  host->stop();
  m.deliveryMicros = static_cast<double>(host->delivery().count()) / 1000.0;
  m.radioReceived = radio.counts().received;
  m.radioSent = radio.counts().sent;
  m.paints = keys.paints;
  return m;
}

// The same exchange with nothing but write() and read() on a raw fd.
double bareLoop(bool programming, int baud = 0) {
  SimulatedRadio radio({}, image(1));
  std::string why;
  PtyPeer::Options o;
  o.baud = baud;
  o.idleTimeout = std::chrono::seconds(30);
  auto host = RadioOnPty::start(radio, o, why);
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
  const auto t0 = SteadyClock::now();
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
  const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count();
  ::close(fd);
  host->stop();
  return s;
}

void printSystemCalls(const Measure& m, long turns) {
  const double t = static_cast<double>(turns);
  std::printf("   %-12s system calls per turnaround: %.2f write, %.2f read, %.2f poll, %.3f wake timer\n", "",
              static_cast<double>(m.sys.writes) / t, static_cast<double>(m.sys.reads) / t,
              static_cast<double>(m.sys.polls) / t, static_cast<double>(m.sys.wakes) / t);
  std::printf("   %-12s screen mirrored %ld times (at most every %lld ms)\n", "", m.paints,
              static_cast<long long>(kRepaintInterval.count() / 1000));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRuns = 7;
  std::printf("Radio link over a pseudo-terminal, simulated radio (median of %d runs)\n\n", kRuns);
  std::printf("1. Turnaround, radio answering at once\n");
  for (bool programming : {false, true}) {
    const long turns = programming ? kProgrammingTurnarounds : kReadingTurnarounds;
    std::vector<double> ours, bare;
    Measure last;
    for (int i = 0; i < kRuns; ++i) {
      last = runExchange(programming, 0);
      ours.push_back(last.seconds / static_cast<double>(turns) * 1e6);
      bare.push_back(bareLoop(programming) / static_cast<double>(turns) * 1e6);
    }
    const double o = median(ours), b = median(bare);
    std::printf("   %-12s %5ld turnarounds: trp520 %6.1f us, bare loop %6.1f us, ratio %.3f (target <= 1.2)\n",
                programming ? "programming" : "reading", turns, o, b, o / b);
    printSystemCalls(last, turns);
  }
  std::printf("\n2. Radio paced at 9600 baud (10 bits a character)\n");
  for (bool programming : {false, true}) {
    const long turns = programming ? kProgrammingTurnarounds : kReadingTurnarounds;
    const Measure m = runExchange(programming, 9600);
    const long chars = m.radioReceived + m.radioSent;
    const double line = static_cast<double>(chars) * 10.0 / 9600.0;
    const double bare = bareLoop(programming, 9600);
    std::printf("   %-12s %5ld characters: %.3f s against a line time of %.3f s, ratio %.4f (target <= 1.02)\n",
                programming ? "programming" : "reading", chars, m.seconds, line, m.seconds / line);
    std::printf("   %-12s the bare loop on the same paced radio: ratio %.4f (pty delivery taken off: %.1f us a turnaround)\n",
                "", bare / line, m.deliveryMicros);
    printSystemCalls(m, turns);
  }
  return 0;
}
