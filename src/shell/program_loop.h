// Runs the continuations from start-up until the program ends.
#pragma once

#include <string>

#include "program/program.h"

namespace trp520 {

// Runs one continuation and returns the next.
Next step(Program& p, Next n);

struct RunResult {
  int exitStatus = 0;      // 0 after "X", 1 after the fatal report or EndProgram
  std::string fatalText;   // "Erro n na linha m", or EndProgram's message, when either ended the run
};

// Start-up (ControlTables are constants) and the loop until Exit or the
// fatal report. `first` lets tests start elsewhere.
RunResult runProgram(Program& p, Next first = Next::RestartScreenOutput);

// The fatal report's line, as written at the cursor.
std::string fatalReportText(int number, int location);

}  // namespace trp520
