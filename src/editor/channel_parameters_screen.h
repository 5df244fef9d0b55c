#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// One channel at a time ("--- Parametros do Canal n ---").
Next channelParametersScreen(Program& p);

}  // namespace trp520
