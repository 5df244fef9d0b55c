#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// Writes the data memory to CurrentFileName, replacing the previous file safely.
Next saveDataFile(Program& p);

}  // namespace trp520
