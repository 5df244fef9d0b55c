#pragma once

#include "program/program.h"

namespace trp520 {

// The control data of a non-standard radio ("--- Tipo do Radio ---").
Next controlDataScreen(Program& p);

}  // namespace trp520
