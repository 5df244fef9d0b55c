#pragma once

#include "program/program.h"

namespace trp520 {

// Writes the data memory to CurrentFileName, replacing the previous file safely.
Next saveDataFile(Program& p);

}  // namespace trp520
