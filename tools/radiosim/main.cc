// radiosim: a TR 520 / TR 510 in software on a pseudo-terminal. It prints
// the device to give trp520 --port on its first line (with --lines, one
// device a line), then answers the programming exchange until it is told
// to stop, falls idle or is done.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "codec/arguments.h"
#include "image_files.h"
#include "platform/pty_peer.h"
#include "platform/signals.h"
#include "radiolink/radio_series.h"
#include "radiolink/simulated_radio.h"

namespace {

using trp520::SimulatedRadio;
using trp520::SimulatedRadioSettings;

// Each option is a constant of its own, so that main asks for a value by naming the option;
// kOptions below gathers them for the parser and the help text.
constexpr trp520::OptionInfo kAnswer{"answer", 0, "C",
                                     "answer to the call: J standard (default), 7 remote, 5 another model, none to "
                                     "stay silent"};
constexpr trp520::OptionInfo kSixes{"sixes", 0, "N", "answer \"6\" to the first N calls"};
constexpr trp520::OptionInfo kOthers{"others", 0, "TEXT", "then answer these characters, one per call"};
constexpr trp520::OptionInfo kAck{"ack", 0, "C", "reply to an accepted record and at the end of a block (K)"};
constexpr trp520::OptionInfo kJs{"js", 0, "N", "send N \"J\" characters before every reply of a transfer"};
constexpr trp520::OptionInfo kOneBlock{"one-block", 0, "A|B", "a one-block radio: this letter at the start of block 1"};
constexpr trp520::OptionInfo kFailRecord{"fail-record", 0, "B:ADDR:L",
                                         "reply L to the record of block B at ADDR (block -1: the scan table)"};
constexpr trp520::OptionInfo kFailRead{"fail-read", 0, "B:N:L",
                                       "send L as reply N of block B (0 answers the read command, 512 is the "
                                       "end-of-block answer)"};
constexpr trp520::OptionInfo kHangUpAfter{"hang-up-after", 0, "N", "drop the line after N received characters"};
constexpr trp520::OptionInfo kSilentAfter{"silent-after", 0, "N",
                                          "answer nothing once N characters have been received (the line stays up; "
                                          "1: silent after the call's answer)"};
constexpr trp520::OptionInfo kFlood{"flood", 0, "N",
                                    "no radio: answer every character with N characters of noise, as a GPS receiver "
                                    "or a console would"};
constexpr trp520::OptionInfo kAlterByte{"alter-byte", 0, "ADDR",
                                        "a failing memory cell: the byte programmed at ADDR (0..1279) is stored one "
                                        "higher than it was sent"};
constexpr trp520::OptionInfo kRadios{"radios", 0, "N",
                                     "N radios one after another on the line, as in a fleet: the next one answers "
                                     "the first call after the one before was programmed (or failed, or dropped the "
                                     "line)"};
// Like --gap, this reaches only the RadioSeries made when --radios is above 1; with a single radio
// it changes nothing.
constexpr trp520::OptionInfo kReadBack{"read-back", 0, "",
                                       "with --radios: each radio also answers the read that follows its programming "
                                       "(trp520 program --verify)"};
constexpr trp520::OptionInfo kGap{"gap", 0, "S",
                                  "with --radios: a radio done is taken away at the next call and the line is "
                                  "silent for S seconds before the next one answers (a hands-free series)"};
constexpr trp520::OptionInfo kPowerCycle{"power-cycle", 0, "S",
                                         "once programmed, the radio is switched off for S seconds (it answers "
                                         "nothing), then on again for the read-back (trp520 program --verify); "
                                         "so too after a read before any programming (--keep-old)"};
constexpr trp520::OptionInfo kFaulty{"faulty", 0, "K",
                                     "with --radios: the faults (--fail-record, --fail-read, --hang-up-after, "
                                     "--silent-after, --alter-byte) are radio K's alone (1..N); the others answer "
                                     "well"};
constexpr trp520::OptionInfo kLines{"lines", 0, "N",
                                     "N lines in one run, each a pseudo-terminal with its own radio (or its own "
                                     "--radios series), printed one a line: a programming station's cables; "
                                     "--save-raw and --save-data get .L for line L"};
constexpr trp520::OptionInfo kFaultyLine{"faulty-line", 0, "L",
                                         "with --lines: the faults are line L's alone (1..N); the other lines "
                                         "answer well"};
constexpr trp520::OptionInfo kLink{"link", 0, "PATH",
                                   "make PATH a symbolic link to the device and print PATH; after a dropped line a "
                                   "new device takes the link, as a USB adapter plugged in again under its stable "
                                   "name"};
constexpr trp520::OptionInfo kLoadRaw{"load-raw", 0, "FILE", "start with the EEPROM from 1280 raw bytes"};
constexpr trp520::OptionInfo kLoadData{"load-data", 0, "FILE", "start with the EEPROM from a trp520 data file"};
constexpr trp520::OptionInfo kSaveRaw{"save-raw", 0, "FILE",
                                      "write the EEPROM as raw bytes at the end (with --radios, one file per "
                                      "radio: FILE.1, FILE.2, ...)"};
constexpr trp520::OptionInfo kSaveData{"save-data", 0, "FILE",
                                       "write the EEPROM as a data file at the end (with --radios, one file per "
                                       "radio: FILE.1, FILE.2, ...)"};
constexpr trp520::OptionInfo kLog{"log", 0, "FILE",
                                  "every character both ways, with microseconds (> to the radio, < from it)"};
constexpr trp520::OptionInfo kPace{"pace", 0, "", "pace the radio's side at 9600 baud"};
constexpr trp520::OptionInfo kIdleTimeout{"idle-timeout", 0, "S",
                                          "end after S seconds without a character (60; 0 never)"};
constexpr trp520::OptionInfo kOnce{"once", 0, "", "end after one complete exchange"};
constexpr trp520::OptionInfo kHelp{"help", 0, "", "show this text and exit (also -h)"};

// In the order --help lists them: the radio's answers, its faults, a
// fleet and a line that comes back, the files, the pace and the end.
constexpr const trp520::OptionInfo* kOptions[] = {
    &kAnswer, &kSixes, &kOthers, &kAck, &kJs, &kOneBlock,
    &kFailRecord, &kFailRead, &kHangUpAfter, &kSilentAfter, &kFlood, &kAlterByte,
    &kRadios, &kReadBack, &kGap, &kPowerCycle, &kFaulty, &kLines, &kFaultyLine, &kLink,
    &kLoadRaw, &kLoadData, &kSaveRaw, &kSaveData, &kLog,
    &kPace, &kIdleTimeout, &kOnce, &kHelp,
};

std::string usageText() {
  return "Usage: radiosim [options]\n"
         "Plays a TR 520 / TR 510 radio on a pseudo-terminal; the first line printed is\n"
         "the device to give to trp520 --port (with --lines, one line per device).\n"
         "\n" +
         trp520::optionsHelp(kOptions);
}

// Ends the program with status 2, which sets a wrong command line apart from the 1 of a file or
// device that fails. The lambdas in main count on its not returning: they have no value to give
// after calling it.
[[noreturn]] void usage(const std::string& error) {
  std::cerr << "radiosim: " << error << "\n" << usageText();
  std::exit(2);
}

// Splits BLOCK:NUMBER:LETTER at its two colons. In "2:640:X" they stand at 1 and 5, and 5 + 2 is
// the length 7, so exactly one character follows the second. On false `f` may be partly filled and
// must not be used.
bool parseFault(const std::string& v, SimulatedRadioSettings::Fault& f) {
  const auto a = v.find(':');
  // Without a first colon the search starts at npos and finds nothing, so the test below needs no
  // case of its own for it.
  const auto b = v.find(':', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos || b + 2 != v.size()) return false;
  try {
    f.block = std::stoi(v.substr(0, a));
    f.at = std::stoi(v.substr(a + 1, b - a - 1));
  } catch (...) {
    // stoi throws both for text that is no number and for one too large for an int; either makes
    // the fault unreadable.
    return false;
  }
  f.letter = v[b + 1];
  return true;
}

// The settings of a radio that answers well: `s` without its faults.
SimulatedRadioSettings withoutFaults(SimulatedRadioSettings s) {
  // Only the options that --faulty and --faulty-line speak of are cleared. The answers, the noise
  // of --flood and the power cycle stay, so they apply to every radio of the run.
  s.recordFault.reset();
  s.readFault.reset();
  s.hangUpAfter = -1;
  s.silentAfter = -1;
  s.alteredByte.reset();
  return s;
}

// PATH becomes a link to `device`, replacing the link it was.
bool pointLink(const std::string& path, const std::string& device, std::string& why) {
  namespace fs = std::filesystem;
  // The new link is made under a name beside the old one and then renamed over it. On POSIX the
  // rename replaces the old link in one step, so a program opening PATH meanwhile finds the old
  // device or the new one, never a missing name.
  const fs::path next = path + ".radiosim-new";
  std::error_code ec;
  // A link left behind under this name by an earlier run would make create_symlink fail.
  fs::remove(next, ec);
  fs::create_symlink(device, next, ec);
  if (!ec) fs::rename(next, path, ec);
  if (ec) why = "cannot make the link " + path + ": " + ec.message();
  return !ec;
}

// One line of the run: its pseudo-terminal and what answers on it.
struct Line {
  std::vector<SimulatedRadio> radios;  // one radio, or none once a series took them
  std::unique_ptr<trp520::RadioSeries> series;
  std::unique_ptr<trp520::PtyPeer> pty;
  // Written by the thread that serves the line and read by main only after that thread was joined.
  trp520::PtyPeer::End end = trp520::PtyPeer::End::Stopped;

  trp520::PeerDevice& device() {
    // Without a series there is always one radio to take, as makeLine moves the radios away only
    // when it makes the series.
    return series ? static_cast<trp520::PeerDevice&>(*series) : radios.front();
  }
  // `k` counts from 0 and matters only with a series; a single radio is given back whatever it is.
  const SimulatedRadio& radio(int k) const { return series ? series->radio(k) : radios.front(); }
};

}  // namespace

// Settles the options first, before a file or a device is opened, then loads the EEPROM, builds
// the lines, serves them, and last saves and reports each radio. One line is served on this thread
// and may come back after a drop; several get a thread each and are served once.
int main(int argc, char** argv) {
  const trp520::Arguments args = trp520::parseArguments(std::vector<std::string>(argv + 1, argv + argc), kOptions);
  if (!args.error.empty()) usage(args.error);
  if (args.help) {
    std::cout << usageText();
    return 0;
  }
  if (!args.operands.empty()) usage("unexpected argument: " + args.operands.front());
  // The value of option `o` as a number, a character, a fault; nothing
  // when it is not given, a usage error when it is no such thing.
  auto number = [&](const trp520::OptionInfo& o) -> std::optional<long> {
    const auto v = args.value(o);
    if (!v) return std::nullopt;
    try {
      std::size_t used = 0;
      const long n = std::stol(*v, &used);
      // The whole text must have been read: for "12x" stol gives 12 but has used 2 of 3
      // characters, and the option is refused. Text that is no number throws and comes to the same
      // usage error.
      if (used == v->size()) return n;
    } catch (...) {
    }
    usage("option --" + std::string(o.longName) + " needs a number, not " + *v);
  };
  auto letter = [&](const trp520::OptionInfo& o) -> std::optional<char> {
    const auto v = args.value(o);
    if (!v) return std::nullopt;
    if (v->size() != 1) usage("option --" + std::string(o.longName) + " needs one character");
    return (*v)[0];
  };
  auto fault = [&](const trp520::OptionInfo& o) -> std::optional<SimulatedRadioSettings::Fault> {
    const auto v = args.value(o);
    if (!v) return std::nullopt;
    SimulatedRadioSettings::Fault f;
    if (!parseFault(*v, f)) usage("--" + std::string(o.longName) + " needs BLOCK:NUMBER:LETTER");
    return f;
  };

  SimulatedRadioSettings s;
  if (const auto v = args.value(kAnswer)) {
    // An answer of 0 is the silent radio. The word is tested before the length, since it has four
    // characters and would otherwise be refused.
    if (*v == "none") s.answer = 0;
    else if (v->size() == 1) s.answer = (*v)[0];
    else usage("--answer needs one character or none");
  }
  if (const auto n = number(kSixes)) s.sixesFirst = static_cast<int>(*n);
  s.othersFirst = args.value(kOthers).value_or("");
  // An option not given keeps the default the settings structure came with; the same holds for the
  // block letter and the two character counts below.
  s.ack = letter(kAck).value_or(s.ack);
  if (const auto n = number(kJs)) s.jsBeforeReply = static_cast<int>(*n);
  s.oneBlockLetter = letter(kOneBlock).value_or(s.oneBlockLetter);
  s.recordFault = fault(kFailRecord);
  s.readFault = fault(kFailRead);
  s.hangUpAfter = number(kHangUpAfter).value_or(s.hangUpAfter);
  s.silentAfter = number(kSilentAfter).value_or(s.silentAfter);
  if (const auto n = number(kFlood)) s.flood = static_cast<int>(*n);
  if (const auto at = number(kAlterByte)) {
    // Checked here because the address must be a cell of the data memory: 1279 is the last one
    // taken, 1280 is refused.
    if (*at < 0 || *at >= trp520::DataMemory::kWords) usage("--alter-byte needs an address 0..1279");
    s.alteredByte = static_cast<int>(*at);
  }
  if (args.has(kOnce)) s.exchangesToFinish = 1;
  if (const auto n = number(kPowerCycle)) {
    if (*n < 0 || *n > 3600) usage("--power-cycle needs a number of seconds 0..3600");
    s.powerCycle = std::chrono::seconds(*n);
  }
  const long radioCount = number(kRadios).value_or(1);
  // Radios and lines are counted from 1 on the command line, so 0 is free to mean that the faults
  // belong to all of them. The same goes for --faulty-line.
  const long faulty = number(kFaulty).value_or(0);
  const bool readBack = args.has(kReadBack);
  const long gapSeconds = number(kGap).value_or(0);
  const std::string link = args.value(kLink).value_or("");
  const std::string loadRaw = args.value(kLoadRaw).value_or("");
  const std::string loadData = args.value(kLoadData).value_or("");
  const std::string saveRaw = args.value(kSaveRaw).value_or("");
  const std::string saveData = args.value(kSaveData).value_or("");
  const std::string logFile = args.value(kLog).value_or("");
  const bool pace = args.has(kPace);
  const long idleSeconds = number(kIdleTimeout).value_or(60);
  const long lineCount = number(kLines).value_or(1);
  const long faultyLine = number(kFaultyLine).value_or(0);

  if (radioCount < 1 || radioCount > 1000) usage("--radios needs a number 1..1000");
  // Without --radios N is 1, so --faulty 2 alone is refused rather than silently giving no radio
  // the faults.
  if (faulty < 0 || faulty > radioCount) usage("--faulty needs a radio 1..N of --radios");
  if (gapSeconds < 0 || gapSeconds > 3600) usage("--gap needs a number of seconds 0..3600");
  if (lineCount < 1 || lineCount > 64) usage("--lines needs a number 1..64");
  if (faultyLine < 0 || faultyLine > lineCount) usage("--faulty-line needs a line 1..N of --lines");
  // A link names one device, a log one line's characters.
  if (lineCount > 1 && (!link.empty() || !logFile.empty())) usage("--link and --log take one line, not --lines");

  std::string why;
  trp520::DataMemory eeprom;
  // With no file to load, the radios start from the cleared memory.
  trp520::clearDataMemory(eeprom);
  // When both files are given the raw one is loaded and the data file is not looked at.
  if (!loadRaw.empty() || !loadData.empty()) {
    auto m = loadRaw.empty() ? radiosim::loadDataFile(loadData, why) : radiosim::loadRaw(loadRaw, why);
    if (!m) {
      std::cerr << "radiosim: " << why << "\n";
      return 1;
    }
    eeprom = *m;
  }

  std::FILE* log = nullptr;
  if (!logFile.empty()) {
    log = std::fopen(logFile.c_str(), "w");
    if (log == nullptr) {
      std::cerr << "radiosim: cannot create " << logFile << "\n";
      return 1;
    }
  }

  // In place before the first device is opened. A signal is then noticed by polling
  // signals::pending, so the serving ends in order and the run still goes on to the saves and the
  // report.
  trp520::signals::install();
  // Each line's radio, or a series of them on the same line; the faults
  // are those of the line and radio named, or of all.
  auto makeLine = [&](long l) {
    auto line = std::make_unique<Line>();
    const SimulatedRadioSettings ls = faultyLine == 0 || faultyLine == l ? s : withoutFaults(s);
    for (long k = 1; k <= radioCount; ++k)
      line->radios.emplace_back(faulty == 0 || faulty == k ? ls : withoutFaults(ls), eeprom);
    // The series takes the radios over and leaves the vector without them, so from here on they
    // are reached through Line::device and Line::radio alone.
    if (radioCount > 1)
      line->series = std::make_unique<trp520::RadioSeries>(std::move(line->radios), readBack,
                                                           std::chrono::seconds(gapSeconds));
    return line;
  };
  // Held by pointer, so a Line stays at its address when the vector grows; the serving threads
  // below refer to the lines directly.
  std::vector<std::unique_ptr<Line>> lines;
  for (long l = 1; l <= lineCount; ++l) lines.push_back(makeLine(l));

  trp520::PtyPeer::Options o;
  o.baud = pace ? 9600 : 0;
  o.idleTimeout = std::chrono::seconds(idleSeconds);
  // Asked while a line is served and while it lingers, so a signal cuts either short.
  o.interrupted = [] { return trp520::signals::pending() != 0; };
  if (log != nullptr)
    o.log = [log](bool sent, std::uint8_t c, std::int64_t us) {
      // Visible ASCII is written as itself; the blank, control characters and bytes from 127 up
      // are written in hex, so a blank shows as \x20 and cannot be missed in the log.
      if (c >= 33 && c < 127)
        std::fprintf(log, "%12lld %s %c\n", static_cast<long long>(us), sent ? "<" : ">", c);
      else
        std::fprintf(log, "%12lld %s \\x%02x\n", static_cast<long long>(us), sent ? "<" : ">", c);
    };
  if (lineCount == 1) {
    Line& line = *lines.front();
    // Each turn opens a new pseudo-terminal, and the one before is gone by then. There is a
    // further turn only when the line was dropped, a link can carry the new device and the series
    // has radios left. Without a link nobody would learn the new device's name.
    for (bool first = true;; first = false) {
      auto pty = trp520::PtyPeer::open(why, pace);
      if (!pty) {
        std::cerr << "radiosim: " << why << "\n";
        return 1;
      }
      // The link is made before its name is printed, so whoever reads that line can open it at
      // once.
      if (!link.empty() && !pointLink(link, pty->path(), why)) {
        std::cerr << "radiosim: " << why << "\n";
        return 1;
      }
      // Printed on the first turn only, because the link keeps its name when the device changes.
      // The flush matters when the output is a pipe: the reader waits for this line while the
      // program goes on running.
      if (first) std::cout << (link.empty() ? pty->path() : link) << std::endl;
      line.end = pty->serve(line.device(), o);
      // Done: give the program time to read the last answer and let go.
      if (line.end == trp520::PtyPeer::End::Finished)
        pty->lingerUntilClosed(std::chrono::seconds(10), o.interrupted);
      // A dropped line comes back under the link, with the next radio on it.
      if (line.end != trp520::PtyPeer::End::HungUp || link.empty() || !line.series || line.series->finished()) break;
      line.series->lineBack();
    }
  } else {
    // Every device is there before the first is printed, and every one
    // printed before any is served: a station opens them all at once.
    for (auto& line : lines) {
      // A device that cannot be opened ends the run before any name has been printed, so a station
      // never gets part of the list.
      line->pty = trp520::PtyPeer::open(why, pace);
      if (!line->pty) {
        std::cerr << "radiosim: " << why << "\n";
        return 1;
      }
    }
    for (const auto& line : lines) std::cout << line->pty->path() << "\n";
    std::cout.flush();
    // The ending signals come to this thread alone, which stops every
    // line: a line's wait would not see a signal another thread took.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
    // A new thread inherits the signal mask of the one that makes it. Blocking the signals before
    // the threads start leaves no moment in which one of them could take a signal.
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    // Starts at the full number, not at 0 with each thread adding itself: the loop below could
    // otherwise see 0 before the first thread had begun.
    std::atomic<long> running{lineCount};
    std::vector<std::thread> served;
    for (auto& line : lines)
      served.emplace_back([&o, &line, &running] {
        line->end = line->pty->serve(line->device(), o);
        if (line->end == trp520::PtyPeer::End::Finished)
          line->pty->lingerUntilClosed(std::chrono::seconds(10), o.interrupted);
        // Counted down only after the linger, so the loop below also waits for the last answers to
        // be read.
        --running;
      });
    // The threads keep the blocked mask they were made with; only this one takes the signals
    // again, including one that arrived in between.
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    bool stopped = false;
    while (running > 0) {
      if (!stopped && trp520::signals::pending() != 0) {
        // Done once, on the first signal seen. After that the loop only waits for the threads to
        // come to their end.
        for (auto& line : lines) line->pty->stop();
        stopped = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // After the joins what the threads wrote to their lines can be read here without a lock.
    for (auto& t : served) t.join();
    if (stopped)
      for (auto& line : lines)
        if (line->end == trp520::PtyPeer::End::Stopped) line->end = trp520::PtyPeer::End::Interrupted;
  }
  // Closed only now, as the log callback writes to the file for as long as a line is served.
  if (log != nullptr) std::fclose(log);
  if (!link.empty()) std::filesystem::remove(link);

  int status = 0;
  for (long l = 0; l < lineCount; ++l) {
    const Line& line = *lines[static_cast<std::size_t>(l)];
    const std::string lineSuffix = lineCount > 1 ? "." + std::to_string(l + 1) : "";
    for (int k = 0; k < radioCount; ++k) {
      // The line number comes first, then the radio's, each only when there is more than one: with
      // 2 lines of 3 radios the last file is FILE.2.3, with a single line of 3 radios FILE.3.
      const std::string suffix = lineSuffix + (radioCount > 1 ? "." + std::to_string(k + 1) : "");
      // A save that fails does not stop the others; it only makes the exit status 1.
      if (!saveRaw.empty() && !radiosim::saveRaw(saveRaw + suffix, line.radio(k).eeprom(), why)) status = 1;
      if (!saveData.empty() && !radiosim::saveDataFile(saveData + suffix, line.radio(k).eeprom(), why)) status = 1;
    }
  }
  if (status != 0) std::cerr << "radiosim: " << why << "\n";
  // The report goes to standard error, which leaves standard output to the device names a script
  // reads. It is given for each radio even when a save failed, with the end of its line repeated
  // for every radio on it.
  for (long l = 0; l < lineCount; ++l) {
    const Line& line = *lines[static_cast<std::size_t>(l)];
    for (int k = 0; k < radioCount; ++k) {
      const auto& c = line.radio(k).counts();
      std::cerr << "radiosim: ";
      if (lineCount > 1) std::cerr << "line " << l + 1 << ": ";
      if (radioCount > 1) std::cerr << "radio " << k + 1 << ": ";
      std::cerr << trp520::endName(line.end) << "; " << c.exchanges << " exchange(s), last "
                << trp520::outcomeName(c.last) << "; " << c.calls << " call(s), " << c.recordsAccepted
                << " record(s) accepted, " << c.badRecords << " bad, " << c.echoErrors << " echo error(s); "
                << c.received << " characters received, " << c.sent << " sent\n";
    }
  }
  // Only the saves decide this status: a line that was dropped, fell idle or was interrupted still
  // ends with 0.
  return status;
}
