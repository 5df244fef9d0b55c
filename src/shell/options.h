// The program's command line (the screens): trp520 [--port DEVICE]
// [--printer DEST] [--trace FILE] [--no-backup], or one of --list-ports,
// --help, --version. Its options are declared here once, with those the
// commands share (--port, --printer, --no-backup), and parsed by the one
// parser of the tree (codec/arguments.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "codec/arguments.h"
#include "platform/serial_ports.h"

namespace trp520 {

inline constexpr OptionInfo kPortOption{
    "port", 0, "DEVICE",
    "serial device of the programming cable; \"sim\" runs a simulated radio, to try reading and programming",
    defaultSerialPort};
inline constexpr OptionInfo kPrinterOption{
    "printer", 0, "DEST",
    "where listings go (default: the spooler's default printer, raw ESC/P): lp:QUEUE a spooler queue, raw; text or "
    "text:QUEUE a plain-text job for an office printer; NAME.pdf a PDF file; any other path a file or device that "
    "takes the raw bytes"};
inline constexpr OptionInfo kTraceOption{"trace", 0, "FILE",
                                         "log every character sent to and received from the radio"};
inline constexpr OptionInfo kNoBackupOption{
    "no-backup", 0, "",
    "keep no copy of the radios read (by default each one read is kept in $XDG_STATE_HOME/trp520/backups, "
    "~/.local/state/...)"};
inline constexpr OptionInfo kListPortsOption{"list-ports", 0, "", "list the serial devices of this machine and exit"};
inline constexpr OptionInfo kVersionOption{"version", 0, "", "show the program's version and exit"};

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

// The ways to start trp520, one line each: the screens with their
// settings, the options that do one thing and exit, a command.
std::vector<std::string> synopsis();
// "Usage: " and the synopsis, one line each (trp520 help).
std::string synopsisText();
// The synopsis, then what the program is and its options (--help).
std::string usageText();

}  // namespace trp520
