// The control data screen of a non-standard radio ("--- Tipo do Radio
// ---"): reference frequencies, oscillator, prescaler, receiver IF and VCO
// multiplier, with the divider warnings of rows 22 and 23. "P" goes on to
// the header screen.
//
// Changes: referenceGroup, words 10 and 11 of the data memory, the
// control values, and the navigator.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next controlDataScreen(Program& p);

}  // namespace trp520
