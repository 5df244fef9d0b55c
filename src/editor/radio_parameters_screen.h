#pragma once

#include "program/program.h"

namespace trp520 {

// The radio-wide parameters ("--- Parametros do Radio ---").
Next radioParametersScreen(Program& p);

}  // namespace trp520
