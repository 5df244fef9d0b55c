#pragma once

#include "program/program.h"

namespace trp520 {

// "R": reads the radio's EEPROM into the data memory.
Next readRadio(Program& p);

}  // namespace trp520
