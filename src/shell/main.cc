// trp520: programs and configures TR 520 / TR 510 mobile transceivers.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_store.h"
#include "platform/ncurses_terminal.h"
#include "platform/signals.h"
#include "platform/text_screen.h"
#include "shell/final_screen.h"
#include "shell/options.h"
#include "shell/program_loop.h"
#include "shell/real_parts.h"
#include "shell/real_serial.h"
#include "shell/title_screen.h"

int main(int argc, char** argv) {
  using namespace trp520;
  CommandLine cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (cl.action) {
    case CommandLine::Action::Error:
      std::cerr << "trp520: " << cl.error << "\n" << usageText();
      return 2;
    case CommandLine::Action::Help:
      std::cout << usageText();
      return 0;
    case CommandLine::Action::Version:
      std::cout << "trp520 " << kVersion << "\n";
      return 0;
    case CommandLine::Action::ListPorts:
      return listPorts(std::cout);
    case CommandLine::Action::Run:
      break;
  }

  // Our handlers first: ncurses then keeps its hands off these signals.
  signals::install();
  TextScreen screen;
  SystemClock clock;
  FileStore files(std::filesystem::current_path());
  RunResult result;
  std::string note;
  int breakSignal = -1;
  // The final screen's rows, when it holds what the technician must still
  // see once the terminal is restored.
  std::vector<std::string> finalLines;
  try {
    NcursesTerminal terminal;
    Console console(screen, terminal);
    Program program(console, clock, files);
    program.options = cl.options;
    RealParts parts(program);
    try {
      result = runProgram(program);
    } catch (const BreakRequested& b) {
      breakSignal = b.signal;
    }
    note = program.exitNote;
    terminal.restore();
    // A break leaves a note only when it cut a transfer short: the screen
    // then shows how far the transfer got.
    if (!result.fatalText.empty() || (breakSignal >= 0 && !note.empty()))
      for (const auto& line : finalScreenLines(screen, result.fatalText))
        finalLines.push_back(terminal.plainText(line));
  } catch (const TerminalUnavailable& e) {
    std::cerr << "trp520: no usable terminal: " << e.what() << "\n";
    return 1;
  }
  for (const auto& line : finalLines) std::cout << line << "\n";
  std::cout.flush();
  if (!note.empty()) std::cerr << "trp520: " << note << "\n";
  if (breakSignal > 0) return 128 + breakSignal;
  if (breakSignal == 0) return 130;
  return result.exitStatus;
}
