#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// The radio-wide parameters ("--- Parametros do Radio ---").
Next radioParametersScreen(Program& p);

}  // namespace trp520
