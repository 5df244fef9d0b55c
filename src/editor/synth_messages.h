// The screen side of the synthesizer (synth/synthesizer.h stays pure
// arithmetic): the warnings of rows 22 and 23 and the "n>1023" note of
// row 11, plus the beep of a refused frequency.
#pragma once

#include "console/console.h"
#include "synth/synthesizer.h"

namespace trp520 {

struct Program;

void showDividerWarnings(Console& con, const DividerCheck& check);
void showRow11(Console& con, Row11 row11);

// LoadControlValues then ComputeReferenceDividers on the data memory, with
// the warnings shown.
void refreshControlValues(Program& p);
// EncodeFrequency on the data memory with its screen effects (row 11, the
// beep when refused). Returns whether it accepted.
bool encodeFrequencyOnScreen(Program& p, int index, double mhz);
double decodeFrequency(const Program& p, int index);

}  // namespace trp520
