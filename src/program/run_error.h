// How a failure leaves the step where it happened. The handler in force
// (program/error_trap.h) either returns (the failing step is skipped), or
// throws one of these, which the shell loop catches.
#pragma once

#include "program/next.h"

namespace trp520 {

// Abandon the operation and continue at a re-entry point.
struct ContinueAt {
  Next next;
};

// The operation failed and is abandoned, but nothing the user has is
// lost: the loop shows "Erro n na linha m" (or, for a failure the radio
// reported, the radio's own message, already on the screen) with a line
// saying what to do, waits for a key, and continues at the main menu with
// the data set as it was when the operation began.
struct StepFailed {
  int number = 0;        // the error number; 0 when the radio reported the failure
  int location = 0;
  char radioLetter = 0;  // "@", "C", "A" or "B": the radio's error letter
};

// An internal fault: the fatal report "Erro n na linha m", then the
// program ends.
struct FatalError {
  int number;
  int location;
};

}  // namespace trp520
