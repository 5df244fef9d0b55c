#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// The control data of a non-standard radio ("--- Tipo do Radio ---").
Next controlDataScreen(Program& p);

}  // namespace trp520
