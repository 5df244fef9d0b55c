#pragma once

#include "program/program.h"

namespace trp520 {

// The printed listing of the data memory.
Next printedReport(Program& p);

}  // namespace trp520
