#pragma once

#include "program/program.h"

namespace trp520 {

// One channel at a time ("--- Parametros do Canal n ---").
Next channelParametersScreen(Program& p);

}  // namespace trp520
