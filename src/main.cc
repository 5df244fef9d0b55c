// trp520: programs and configures TR 520 / TR 510 mobile transceivers.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codec/text_screen.h"
#include "commands/command_line.h"
#include "platform/clock.h"
#include "platform/file_store.h"
#include "platform/key_press.h"
#include "platform/program_arguments.h"
#include "platform/real_terminal.h"
#include "platform/serial_trace.h"
#include "platform/signals.h"
#include "platform/standard_streams.h"
#include "program/program.h"
#include "shell/final_screen.h"
#include "shell/last_resort.h"
#include "shell/options.h"
#include "shell/program_loop.h"
#include "shell/real_parts.h"
#include "shell/real_serial.h"
#include "shell/title_screen.h"

namespace {

// trp520 CMD ...: a command, without the screens.
int runCommand(const std::vector<std::string>& args) {
  using namespace trp520;
  SystemClock clock;
  // The locale is asked only for a name beyond ASCII: most commands never need it.
  FileStore files(std::filesystem::current_path(), NameEncoding::Locale);
  commands::CommandContext ctx{std::cout, std::cerr, std::cin, files, clock,
                               isTerminal(StandardStream::Error), environmentVariable};
  // One opener per device for the run: "sim" is then one simulated radio,
  // so what a command programs it reads back.
  std::map<std::string, SerialOpener> openers;
  ctx.openSerial = [&openers](const std::string& device, int& error, std::string& why) {
    auto it = openers.find(device);
    if (it == openers.end()) it = openers.emplace(device, realSerialOpener(device, nullptr, nullptr)).first;
    return it->second(error, why);
  };
  ctx.inIsTerminal = isTerminal(StandardStream::Input);
  ctx.watchKeys = watchKeys;
  ctx.typeKeys = typeKeys;
  ctx.catchSignals = signals::install;
  ctx.errColumns = [] { return terminalColumns(StandardStream::Error); };
  ctx.errCursorMoves = [] { return takeCursorMoves(StandardStream::Error); };
  const int status = commands::runCommandLine(args, ctx);
  std::cout.flush();
  return status;
}

int run(int argc, char** argv) {
  using namespace trp520;
  useUtf8Output();
  const std::vector<std::string> args = programArguments(argc, argv);
  if (commands::isCommandLine(args)) return runCommand(args);
  CommandLine cl = parseCommandLine(args);
  switch (cl.action) {
    case CommandLine::Action::Error:
      if (cl.stray) {
        std::cerr << commands::strayWordText(args, *cl.stray);
        return 2;
      }
      std::cerr << "trp520: " << cl.error << "\n" << usageText();
      return 2;
    case CommandLine::Action::Help:
      std::cout << usageText() << "\n" << commands::commandsSummary();
      return 0;
    case CommandLine::Action::Version:
      std::cout << "trp520 " << kVersion << "\n";
      return 0;
    case CommandLine::Action::ListPorts:
      return listPorts(std::cout);
    case CommandLine::Action::Run:
      break;
  }

  // The trace file is known good before any screen.
  std::shared_ptr<SerialTrace> trace;
  if (!cl.options.trace.empty()) {
    std::string why;
    trace = SerialTrace::open(cl.options.trace, why);
    if (!trace) {
      std::cerr << "trp520: " << why << "\n";
      return 2;
    }
  }

  // Our handlers first: ncurses then keeps its hands off these signals.
  signals::install();
  TextScreen screen;
  SystemClock clock;
  FileStore files(std::filesystem::current_path(), localeNameEncoding());
  RunResult result;
  std::vector<std::string> notes;
  int breakSignal = -1;
  // The final screen's rows, when it holds what the technician must still
  // see once the terminal is restored.
  std::vector<std::string> finalLines;
  try {
    const std::unique_ptr<RealTerminal> real = openRealTerminal();
    RealTerminal& terminal = *real;
    Console console(screen, terminal);
    Program program(console, clock, files);
    RealParts parts(program, cl.options, trace);
    try {
      result = runProgram(program);
    } catch (const BreakRequested& b) {
      breakSignal = b.signal;
    }
    notes = program.exitNotes;
    terminal.restore();
    // The fatal report, or a transfer the break key cut short: the screen
    // then shows the message, or how far the transfer got. Not after "X".
    if (!result.fatalText.empty() || program.keepFinalScreen)
      for (const auto& line : finalScreenLines(screen, result.fatalText))
        finalLines.push_back(terminal.plainText(line));
  } catch (const TerminalUnavailable& e) {
    std::cerr << "trp520: no usable terminal: " << e.what() << "\n";
    return 1;
  }
  for (const auto& line : finalLines) std::cout << line << "\n";
  std::cout.flush();
  if (trace) notes.push_back(trace->failureNote());
  for (const auto& note : notes)
    if (!note.empty()) std::cerr << "trp520: " << note << "\n";
  if (breakSignal > 0) return 128 + breakSignal;
  if (breakSignal == 0) return 130;
  return result.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  return trp520::runWithLastResort([&] { return run(argc, argv); }, std::cerr);
}
