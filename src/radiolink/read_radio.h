#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// "R": reads the radio's EEPROM into the data memory.
Next readRadio(Program& p);

}  // namespace trp520
