// The 17 renderers of the radio parameters (fields 3 to 19). Each writes
// its label and value (or its "N/D" message) to the output device, forces
// the values of a field that does not apply into the data memory, and
// writes the stop marker into the navigator's lastKey when the field is
// editable. The screen and the printed listing call the same renderers.
#pragma once

namespace trp520 {

struct Program;

constexpr int kFirstRadioField = 3;
constexpr int kLastRadioField = 19;

// REQUIRES: kFirstRadioField <= field <= kLastRadioField; fields 5 and 6
// (and 9 and 10 for field 12) drawn before later fields in the same pass.
void renderRadioField(Program& p, int field);

}  // namespace trp520
