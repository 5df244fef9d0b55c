// A whole program with no terminal: virtual screen, scripted keys, fixed
// clock, a temporary directory for files. Screens are tested by running
// the program until the keys are used up and looking at the screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "codec/text_screen.h"
#include "console/console.h"
#include "doubles/fixed_clock.h"
#include "doubles/scripted_terminal.h"
#include "platform/file_store.h"
#include "program/program.h"
#include "shell/program_loop.h"
#include "tests/support/temp_dir.h"

namespace trp520::testing {

struct HeadlessRun {
  bool keysExhausted = false;  // the run stopped because the script ended
  bool exited = false;         // "X" confirmed
  bool broke = false;          // the break key
  Next stoppedAt = Next::Exit; // the continuation running when the keys ran out
  RunResult result;
};

class Headless {
 public:
  Headless();

  ScriptedTerminal keys;
  TextScreen screen;
  FixedClock clock{"12-22-2026", "14:30:05"};
  TempDir dir;
  FileStore files{dir.path()};
  Console con{screen, keys};
  Program program{con, clock, files};
  ProgramState& state = program.state;

  // Runs from `first` until Exit, the fatal report of an internal fault or
  // the end of the keys.
  HeadlessRun run(Next first = Next::RestartScreenOutput);

  // Screen text at (row, col) of the given length.
  std::string at(int row, int col, int len) const { return screen.text(row, col, col + len - 1); }
  std::string row(int r) const { return screen.text(r); }
  // The row with trailing blanks removed.
  std::string rowTrimmed(int r) const;
  // The failure report on the screen: the row that begins with "Erro ",
  // without its trailing blanks; empty when there is none.
  std::string reportedError() const;
  // Whether the text appears anywhere on the screen.
  bool shows(const std::string& text) const;
  Colour colourAt(int row, int col) const { return screen.cell(row, col).colour; }
  // The whole screen, one line per row, for failure messages.
  std::string dump() const;
};

}  // namespace trp520::testing
