#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// "T": programs the data memory into the radio.
Next programRadio(Program& p);

}  // namespace trp520
