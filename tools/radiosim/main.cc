// radiosim: a TR 520 / TR 510 in software on a pseudo-terminal. It prints
// the device to give trp520 --port on its first line, then answers the
// programming exchange until it is told to stop, falls idle or is done.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "image_files.h"
#include "platform/pty_peer.h"
#include "platform/signals.h"
#include "radiolink/radio_series.h"
#include "radiolink/simulated_radio.h"

namespace {

using trp520::SimulatedRadio;
using trp520::SimulatedRadioSettings;

const char* kUsage =
    "Usage: radiosim [options]\n"
    "Plays a TR 520 / TR 510 radio on a pseudo-terminal; the first line printed is\n"
    "the device to give to trp520 --port.\n"
    "\n"
    "  --answer C            answer to the call: J standard (default), 7 remote,\n"
    "                        5 another model, none to stay silent\n"
    "  --sixes N             answer \"6\" to the first N calls\n"
    "  --others TEXT         then answer these characters, one per call\n"
    "  --ack C               reply to an accepted record and at the end of a block (K)\n"
    "  --js N                send N \"J\" characters before every reply of a transfer\n"
    "  --one-block A|B       a one-block radio: this letter at the start of block 1\n"
    "  --fail-record B:ADDR:L  reply L to the record of block B at ADDR (block -1:\n"
    "                        the scan table)\n"
    "  --fail-read B:N:L     send L as reply N of block B (0 answers the read\n"
    "                        command, 512 is the end-of-block answer)\n"
    "  --hang-up-after N     drop the line after N received characters\n"
    "  --silent-after N      answer nothing once N characters have been received\n"
    "                        (the line stays up; 1: silent after the call's answer)\n"
    "  --flood N             no radio: answer every character with N characters of\n"
    "                        noise, as a GPS receiver or a console would\n"
    "  --alter-byte ADDR     a failing memory cell: the byte programmed at ADDR\n"
    "                        (0..1279) is stored one higher than it was sent\n"
    "  --radios N            N radios one after another on the line, as in a fleet:\n"
    "                        the next one answers the first call after the one\n"
    "                        before was programmed (or failed, or dropped the line)\n"
    "  --read-back           with --radios: each radio also answers the read that\n"
    "                        follows its programming (trp520 program --verify)\n"
    "  --faulty K            with --radios: the faults (--fail-record, --fail-read,\n"
    "                        --hang-up-after, --silent-after, --alter-byte) are\n"
    "                        radio K's alone (1..N); the others answer well\n"
    "  --link PATH           make PATH a symbolic link to the device and print PATH;\n"
    "                        after a dropped line a new device takes the link, as\n"
    "                        a USB adapter plugged in again under its stable name\n"
    "  --load-raw FILE       start with the EEPROM from 1280 raw bytes\n"
    "  --load-data FILE      start with the EEPROM from a trp520 data file\n"
    "  --save-raw FILE       write the EEPROM as raw bytes at the end\n"
    "  --save-data FILE      write the EEPROM as a data file at the end (with\n"
    "                        --radios, one file per radio: FILE.1, FILE.2, ...)\n"
    "  --log FILE            every character both ways, with microseconds\n"
    "                        (> to the radio, < from it)\n"
    "  --pace                pace the radio's side at 9600 baud\n"
    "  --idle-timeout S      end after S seconds without a character (60; 0 never)\n"
    "  --once                end after one complete exchange\n";

[[noreturn]] void usage(const std::string& error) {
  std::cerr << "radiosim: " << error << "\n" << kUsage;
  std::exit(2);
}

bool parseFault(const std::string& v, SimulatedRadioSettings::Fault& f) {
  const auto a = v.find(':');
  const auto b = v.find(':', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos || b + 2 != v.size()) return false;
  try {
    f.block = std::stoi(v.substr(0, a));
    f.at = std::stoi(v.substr(a + 1, b - a - 1));
  } catch (...) {
    return false;
  }
  f.letter = v[b + 1];
  return true;
}

// The settings of a radio that answers well: `s` without its faults.
SimulatedRadioSettings withoutFaults(SimulatedRadioSettings s) {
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
  const fs::path next = path + ".radiosim-new";
  std::error_code ec;
  fs::remove(next, ec);
  fs::create_symlink(device, next, ec);
  if (!ec) fs::rename(next, path, ec);
  if (ec) why = "cannot make the link " + path + ": " + ec.message();
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  SimulatedRadioSettings s;
  std::string loadRaw, loadData, saveRaw, saveData, logFile;
  bool pace = false;
  long idleSeconds = 60;
  long radioCount = 1, faulty = 0;
  bool readBack = false;
  std::string link;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) usage("option " + a + " needs a value");
      return args[++i];
    };
    auto number = [&]() -> long {
      const std::string v = value();
      try {
        return std::stol(v);
      } catch (...) {
        usage("option " + a + " needs a number, not " + v);
      }
    };
    auto letter = [&]() -> char {
      const std::string v = value();
      if (v.size() != 1) usage("option " + a + " needs one character");
      return v[0];
    };
    if (a == "--answer") {
      const std::string v = value();
      if (v == "none") s.answer = 0;
      else if (v.size() == 1) s.answer = v[0];
      else usage("--answer needs one character or none");
    } else if (a == "--sixes") s.sixesFirst = static_cast<int>(number());
    else if (a == "--others") s.othersFirst = value();
    else if (a == "--ack") s.ack = letter();
    else if (a == "--js") s.jsBeforeReply = static_cast<int>(number());
    else if (a == "--one-block") s.oneBlockLetter = letter();
    else if (a == "--fail-record" || a == "--fail-read") {
      SimulatedRadioSettings::Fault f;
      if (!parseFault(value(), f)) usage(a + " needs BLOCK:NUMBER:LETTER");
      (a == "--fail-record" ? s.recordFault : s.readFault) = f;
    } else if (a == "--hang-up-after") s.hangUpAfter = number();
    else if (a == "--silent-after") s.silentAfter = number();
    else if (a == "--flood") s.flood = static_cast<int>(number());
    else if (a == "--alter-byte") {
      const long at = number();
      if (at < 0 || at >= trp520::DataMemory::kWords) usage("--alter-byte needs an address 0..1279");
      s.alteredByte = static_cast<int>(at);
    } else if (a == "--radios") radioCount = number();
    else if (a == "--read-back") readBack = true;
    else if (a == "--faulty") faulty = number();
    else if (a == "--link") link = value();
    else if (a == "--load-raw") loadRaw = value();
    else if (a == "--load-data") loadData = value();
    else if (a == "--save-raw") saveRaw = value();
    else if (a == "--save-data") saveData = value();
    else if (a == "--log") logFile = value();
    else if (a == "--pace") pace = true;
    else if (a == "--idle-timeout") idleSeconds = number();
    else if (a == "--once") s.exchangesToFinish = 1;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else usage("unknown option: " + a);
  }

  if (radioCount < 1 || radioCount > 1000) usage("--radios needs a number 1..1000");
  if (faulty < 0 || faulty > radioCount) usage("--faulty needs a radio 1..N of --radios");

  std::string why;
  trp520::DataMemory eeprom;
  trp520::clearDataMemory(eeprom);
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

  trp520::signals::install();
  // One radio, or a series of them on the same line.
  std::vector<SimulatedRadio> radios;
  for (long k = 1; k <= radioCount; ++k)
    radios.emplace_back(faulty == 0 || faulty == k ? s : withoutFaults(s), eeprom);
  std::unique_ptr<trp520::RadioSeries> series;
  if (radioCount > 1) series = std::make_unique<trp520::RadioSeries>(std::move(radios), readBack);
  trp520::PeerDevice& device = series ? static_cast<trp520::PeerDevice&>(*series) : radios.front();
  auto radio = [&](int k) -> const SimulatedRadio& { return series ? series->radio(k) : radios.front(); };

  trp520::PtyPeer::Options o;
  o.baud = pace ? 9600 : 0;
  o.idleTimeout = std::chrono::seconds(idleSeconds);
  o.interrupted = [] { return trp520::signals::pending() != 0; };
  if (log != nullptr)
    o.log = [log](bool sent, std::uint8_t c, std::int64_t us) {
      if (c >= 33 && c < 127)
        std::fprintf(log, "%12lld %s %c\n", static_cast<long long>(us), sent ? "<" : ">", c);
      else
        std::fprintf(log, "%12lld %s \\x%02x\n", static_cast<long long>(us), sent ? "<" : ">", c);
    };
  trp520::PtyPeer::End end = trp520::PtyPeer::End::Stopped;
  for (bool first = true;; first = false) {
    auto pty = trp520::PtyPeer::open(why, pace);
    if (!pty) {
      std::cerr << "radiosim: " << why << "\n";
      return 1;
    }
    if (!link.empty() && !pointLink(link, pty->path(), why)) {
      std::cerr << "radiosim: " << why << "\n";
      return 1;
    }
    if (first) std::cout << (link.empty() ? pty->path() : link) << std::endl;
    end = pty->serve(device, o);
    // Done: give the program time to read the last answer and let go.
    if (end == trp520::PtyPeer::End::Finished) pty->lingerUntilClosed(std::chrono::seconds(10), o.interrupted);
    // A dropped line comes back under the link, with the next radio on it.
    if (end != trp520::PtyPeer::End::HungUp || link.empty() || !series || series->finished()) break;
    series->lineBack();
  }
  if (log != nullptr) std::fclose(log);
  if (!link.empty()) std::filesystem::remove(link);

  int status = 0;
  for (int k = 0; k < radioCount; ++k) {
    const std::string suffix = radioCount > 1 ? "." + std::to_string(k + 1) : "";
    if (!saveRaw.empty() && !radiosim::saveRaw(saveRaw + suffix, radio(k).eeprom(), why)) status = 1;
    if (!saveData.empty() && !radiosim::saveDataFile(saveData + suffix, radio(k).eeprom(), why)) status = 1;
  }
  if (status != 0) std::cerr << "radiosim: " << why << "\n";
  for (int k = 0; k < radioCount; ++k) {
    const auto& c = radio(k).counts();
    std::cerr << "radiosim: ";
    if (radioCount > 1) std::cerr << "radio " << k + 1 << ": ";
    std::cerr << trp520::endName(end) << "; " << c.exchanges << " exchange(s), last "
              << trp520::outcomeName(c.last) << "; " << c.calls << " call(s), " << c.recordsAccepted
              << " record(s) accepted, " << c.badRecords << " bad, " << c.echoErrors << " echo error(s); "
              << c.received << " characters received, " << c.sent << " sent\n";
  }
  return status;
}
