// The handlers in force. Adapters report failures through Program::fail,
// at the failing call, so "skip the failing step" (57) can resume there.
#pragma once

#include "program/program.h"

namespace trp520 {

// Error 53 under the general handler, for a file named at the file-name
// prompt that does not exist.
void handleMissingFile(Program& p, int location);
void generalErrorHandler(Program& p, int number, int location);
void transmitErrorHandler(Program& p, int number, int location);
void receiveErrorHandler(Program& p, int number, int location);

}  // namespace trp520
