#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// The header screen: file, date, time and comment, with "Muda comentarios"; then the radio parameters.
Next headerScreen(Program& p);

}  // namespace trp520
