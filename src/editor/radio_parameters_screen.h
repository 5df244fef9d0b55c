// The radio parameters screen ("--- Parametros do Radio ---"): the file
// banner, the key legend and fields 3 to 19, drawn by the radio field
// renderers (radio_field_renderers.h). "P" goes on to the channels.
//
// Changes: header words 2 and 4 to 9 of the data memory, typed or forced
// (field_rendering.h), and the editor's working values (EditorWork).
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next radioParametersScreen(Program& p);

}  // namespace trp520
