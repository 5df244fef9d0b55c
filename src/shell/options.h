// The command line: trp520 [--port DEVICE] [--printer DEST] [--trace FILE]
//                           [--no-backup] [--list-ports] [--help] [--version]
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial_ports.h"

namespace trp520 {

// The settings the command line gives a run of the program.
struct Options {
  std::string port = defaultSerialPort();
  std::string printer;  // empty: the spooler's default printer
  std::string trace;    // file for the serial trace, empty for none
  bool backUp = true;   // keep a copy of every radio read (--no-backup: none)
};

struct CommandLine {
  enum class Action { Run, Help, Version, ListPorts, Error } action = Action::Run;
  Options options;
  std::string error;  // for Action::Error
  // For Action::Error: where a word stands that is no option (a command
  // given after the program's options, a data file, a misspelt command).
  std::optional<std::size_t> stray;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace trp520
