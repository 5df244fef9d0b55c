// The radio parameters screen ("--- Parametros do Radio ---"): the file
// banner, the key legend and fields 3 to 19, drawn from the field model
// (dataset/radio_fields.h). "P" goes on to the channels.
//
// Changes: header words 2 and 4 to 9 of the data memory, typed or forced
// where a field does not apply (drawing a field normalises it), and the
// navigator (EditorWork).
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next radioParametersScreen(Program& p);

}  // namespace trp520
