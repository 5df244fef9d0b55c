// How a failure leaves the step where it happened. The handler in force
// (program/error_trap.h) either returns (the failing step is skipped), or
// throws one of these, which the shell loop catches.
#pragma once

#include <string>

#include "program/next.h"

namespace trp520 {

// Abandon the operation and continue at a re-entry point.
struct ContinueAt {
  Next next;
};

// The fatal report: "Erro n na linha m", then the program ends.
struct FatalError {
  int number;
  int location;
};

// The program ends after `message` has been written on the screen (the
// radio's error letters end an exchange this way); the exit status is 1
// and the message is repeated once the terminal is restored.
struct EndProgram {
  std::string message;
};

}  // namespace trp520
