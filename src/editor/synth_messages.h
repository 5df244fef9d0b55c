// The screen side of the synthesizer (synth/synthesizer.h stays pure
// arithmetic): the warnings of rows 22 and 23 and the "n>1023" note of
// row 11, plus the beep of a refused frequency.
#pragma once

#include "console/console.h"
#include "program/program_state.h"
#include "synth/synthesizer.h"

namespace trp520 {

void showDividerWarnings(Console& con, const DividerCheck& check);
void showRow11(Console& con, Row11 row11);

// loadControlValues then computeReferenceDividers: the control values of
// `data` from its words 10 and 11 and its reference group, with the
// warnings of rows 22 and 23 on `con`.
void refreshControlValues(Console& con, DataSetState& data);
// encodeFrequency into `data.mem` with its screen effects (row 11, the
// beep when refused). Returns whether it accepted.
bool encodeFrequencyOnScreen(Console& con, DataSetState& data, int index, double mhz);

}  // namespace trp520
