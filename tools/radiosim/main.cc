// radiosim: a TR 520 / TR 510 in software on a pseudo-terminal. It prints
// the device to give trp520 --port on its first line, then answers the
// programming exchange until it is told to stop, falls idle or is done.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "image_files.h"
#include "platform/pty_peer.h"
#include "platform/signals.h"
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
    "  --load-raw FILE       start with the EEPROM from 1280 raw bytes\n"
    "  --load-data FILE      start with the EEPROM from a trp520 data file\n"
    "  --save-raw FILE       write the EEPROM as raw bytes at the end\n"
    "  --save-data FILE      write the EEPROM as a data file at the end\n"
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

}  // namespace

int main(int argc, char** argv) {
  SimulatedRadioSettings s;
  std::string loadRaw, loadData, saveRaw, saveData, logFile;
  bool pace = false;
  long idleSeconds = 60;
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
  auto pty = trp520::PtyPeer::open(why, pace);
  if (!pty) {
    std::cerr << "radiosim: " << why << "\n";
    return 1;
  }
  std::cout << pty->path() << std::endl;

  SimulatedRadio radio(s, eeprom);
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
  const auto end = pty->serve(radio, o);
  // Done: give the program time to read the last answer and let go.
  if (end == trp520::PtyPeer::End::Finished) pty->lingerUntilClosed(std::chrono::seconds(10));
  if (log != nullptr) std::fclose(log);

  int status = 0;
  if (!saveRaw.empty() && !radiosim::saveRaw(saveRaw, radio.eeprom(), why)) status = 1;
  if (!saveData.empty() && !radiosim::saveDataFile(saveData, radio.eeprom(), why)) status = 1;
  if (status != 0) std::cerr << "radiosim: " << why << "\n";
  const auto& c = radio.counts();
  std::cerr << "radiosim: " << trp520::endName(end) << "; " << c.exchanges << " exchange(s), last "
            << trp520::outcomeName(c.last) << "; " << c.calls << " call(s), " << c.recordsAccepted
            << " record(s) accepted, " << c.badRecords << " bad, " << c.echoErrors << " echo error(s); "
            << c.received << " characters received, " << c.sent << " sent\n";
  return status;
}
