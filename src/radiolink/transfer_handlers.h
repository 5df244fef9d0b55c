// The error handlers a transfer puts in force once the radio has answered
// (Program::handler); the general handler applies again afterwards.
#pragma once

#include "program/failure.h"

namespace trp520 {

struct Program;

// Programming, once the scan table is sent: 52 or 54 (the port is gone)
// drops the exchange and continues at the main menu; any other failure
// abandons it (StepFailed).
void transmitErrorHandler(Program& p, const Failure& f);

// Reading, once the handshake is done: 52 or 54 accepts what was read;
// 9 (control data with no table entry) says the data cannot be used and
// continues at the main menu; any other failure abandons the read.
void receiveErrorHandler(Program& p, const Failure& f);

}  // namespace trp520
