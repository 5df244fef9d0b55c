// Runs a subcommand in-process, as "trp520 ARGS..." would, over a
// temporary working directory, a fixed clock and captured streams.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command.h"
#include "doubles/fixed_clock.h"
#include "platform/file_store.h"
#include "platform/serial_port.h"
#include "tests/support/temp_dir.h"

namespace trp520::testing {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

class CommandHarness {
 public:
  TempDir dir;
  FileStore files{dir.path()};
  FixedClock clock{"12-22-2026", "14:30:05"};
  std::map<std::string, std::string> environment;  // what the command sees
  std::string input;                               // its standard input
  std::streambuf* inputBuffer = nullptr;           // or this one, when set
  bool errIsTerminal = false;
  int errColumns = 0;  // the width of that terminal, 0: not known
  bool inIsTerminal = false;
  // The keys pressed at the prompts when inIsTerminal (0 once used up),
  // one byte each as a terminal sends them; `onKey` sees each one first,
  // and may throw (BreakRequested: Ctrl+C). `keysAsked` counts them.
  std::deque<char> keys;
  std::function<void(char)> onKey;
  int keysAsked = 0;
  // Standard error as it stood each time the keyboard was taken for a
  // prompt.
  std::vector<std::string> errWhenKeysTaken;
  // The keyboard watched while a station's ports work, when inIsTerminal:
  // each look gives a key, 0 for none.
  std::function<char()> keyWatched;
  // The radio's port, for --port DEVICE.
  std::function<std::unique_ptr<SerialPort>(const std::string&, int&, std::string&)> openSerial;

  // `args` are the words after "trp520" (the command's name first).
  CommandResult run(const std::vector<std::string>& args);
};

}  // namespace trp520::testing
