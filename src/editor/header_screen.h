#pragma once

#include "program/program.h"

namespace trp520 {

// The header screen: file, date, time and comment, with "Muda comentarios"; then the radio parameters.
Next headerScreen(Program& p);

}  // namespace trp520
