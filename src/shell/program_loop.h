// Runs the continuations from start-up until the program ends.
#pragma once

#include <string>

#include "program/next.h"

namespace trp520 {

struct Program;

// Runs one continuation and returns the next.
Next step(Program& p, Next n);

struct RunResult {
  int exitStatus = 0;      // 0 after "X", 1 after the fatal report of an internal fault
  std::string fatalText;   // "Erro n na linha m" when the fatal report ended the run
};

// Start-up (the control tables are constants: datamemory/control_tables.h)
// and the loop until Exit or the fatal report. A failed step (StepFailed)
// is shown, and after a key the loop goes on at the main menu with the
// state the step found. `first` lets tests start elsewhere.
RunResult runProgram(Program& p, Next first = Next::RestartScreenOutput);

}  // namespace trp520
