// A subcommand of trp520 (trp520 CMD ...): its name, its one-line summary,
// its operands and options (for its usage line, --help and the parser, and
// the usage errors, all said in one place: command_line.cc), and the
// function that runs it. Commands are thin drivers over the layers below; what they need
// that is pure lives in those layers, with its own tests.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codec/arguments.h"

namespace trp520 {
class Clock;
class FileStore;
class SerialPort;
class KeyWatch;
class KeyTyping;
class CursorMoves;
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
  // The keyboard of that terminal watched while a programming station's
  // ports work ("q" ends a series); asked only when inIsTerminal.
  std::function<std::unique_ptr<KeyWatch>()> watchKeys = nullptr;
  // Keys typed one after another at a prompt of that terminal (any key to
  // go on, a radio's name between the radios of a series), no Enter
  // needed for a key; asked only when inIsTerminal. Ctrl+C throws
  // BreakRequested (platform/terminal.h).
  std::function<std::unique_ptr<KeyTyping>()> typeKeys = nullptr;
  // Puts the handlers of Ctrl+C and the ending signals in force, for a
  // command that must put a port back and say what it left behind.
  std::function<void()> catchSignals = nullptr;
  // The width of the terminal on the error output now (it may be resized
  // while a bar runs); 0 (or no function) when not known.
  std::function<int()> errColumns = nullptr;
  // That terminal made to redraw rows in place (cursor moves) for as long
  // as what it gives lives: the status rows of a programming station; null
  // (or no function) when it cannot, and the station writes plain lines.
  std::function<std::unique_ptr<CursorMoves>()> errCursorMoves = nullptr;
};

// How a command takes one of its options.
struct CommandOption {
  const OptionInfo* option;
  // Shown without brackets in the usage line; leaving it out is a usage
  // error ("missing -o FILE").
  bool required = false;
};

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for "trp520 help"
  // The operands' names, in order ("FILE"; "A", "B"). The last
  // `optionalOperands` of them may be left out ("[CMD]"); fewer or more
  // is a usage error, said before the command runs.
  std::span<const std::string_view> operands = {};
  std::size_t optionalOperands = 0;
  // The last operand may be given again and again ("KEY..."): past the
  // operands' count is then no usage error.
  bool lastOperandRepeats = false;
  std::string_view details = {};  // what it does, exit statuses; may be empty
  std::span<const CommandOption> options = {};
  // Runs with the operands counted and the required options given.
  int (*run)(const Arguments& args, CommandContext& ctx);
};

// "trp520 show FILE [--words]": the operands, then the options in the
// order of the table, those that may be left out in brackets.
std::string usageLine(const Command& cmd);

// A usage error: "trp520 CMD: message" and the hint to --help on the error
// output. Returns kExitUsage.
int usageError(CommandContext& ctx, const Command& cmd, std::string_view message);

}  // namespace trp520::commands
