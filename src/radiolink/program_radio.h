#pragma once

#include "program/program.h"

namespace trp520 {

// "T": programs the data memory into the radio.
Next programRadio(Program& p);

}  // namespace trp520
