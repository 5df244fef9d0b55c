// A subcommand of trp520 (trp520 CMD ...): its name, its one-line summary,
// its usage and options (for --help and the parser), and the function that
// runs it. Commands are thin drivers over the layers below; what they need
// that is pure lives in those layers, with its own tests.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/arguments.h"

namespace trp520 {
class Clock;
class FileStore;
class SerialPort;
}  // namespace trp520

namespace trp520::commands {

// Exit statuses every command shares; a command documents its others.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

// What a command may use of the machine. main() builds the real one; tests
// build one over string streams, a temporary directory and a fixed clock.
struct CommandContext {
  std::ostream& out;        // the command's data (a listing, a CSV, differences)
  std::ostream& err;        // messages, progress, usage errors
  std::istream& in;         // standard input
  FileStore& files;         // the working directory: data files in and out
  Clock& clock;             // date and time written into data files
  bool errIsTerminal = false;  // progress bars on a terminal, plain lines otherwise
  // The environment (HOME, XDG_STATE_HOME, ...); nothing when unset.
  std::function<std::optional<std::string>(const char*)> environment;
  // The radio's serial port for --port DEVICE (a device path, or "sim");
  // nullptr with an error number and a plain-text reason in `why`.
  std::function<std::unique_ptr<SerialPort>(const std::string& device, int& error, std::string& why)> openSerial =
      nullptr;
  // Whether standard input is a terminal, where a technician presses keys.
  bool inIsTerminal = false;
  // One key pressed on that terminal, no Enter needed; asked only when
  // inIsTerminal. Ctrl+C throws BreakRequested (platform/terminal.h).
  std::function<char()> readKey = nullptr;
  // Puts the handlers of Ctrl+C and the ending signals in force, for a
  // command that must put a port back and say what it left behind.
  std::function<void()> catchSignals = nullptr;
  // The width of the terminal on the error output now (it may be resized
  // while a bar runs); 0 (or no function) when not known.
  std::function<int()> errColumns = nullptr;
};

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for "trp520 help"
  std::string_view usage;    // "trp520 show [--words] FILE"
  std::string_view details;  // what it does, exit statuses; may be empty
  std::span<const OptionInfo> options;
  int (*run)(const Arguments& args, CommandContext& ctx);
};

// A usage error: "trp520 CMD: message" and the hint to --help on the error
// output. Returns kExitUsage.
int usageError(CommandContext& ctx, const Command& cmd, std::string_view message);

}  // namespace trp520::commands
