// How a failure leaves the step where it happened. The handler in force
// (program/error_trap.h) either returns (the failing step is skipped), or
// throws one of these, which the shell loop catches.
#pragma once

#include "program/failure.h"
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
  Failure failure;
};

// An internal fault: the fatal report "Erro n na linha m", then the
// program ends.
struct FatalError {
  Failure failure;
};

}  // namespace trp520
