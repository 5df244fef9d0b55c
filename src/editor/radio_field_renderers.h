// The 17 renderers of the radio parameters (fields 3 to 19), drawn by
// the radio parameters screen and printed by the listing. Each writes its
// label and value (or its "N/D" message) to the output device, FORCES the
// values of a field that does not apply into the data memory, and writes
// the stop marker into the navigator's lastKey when the field is editable
// (editor/field_rendering.h).
#pragma once

#include "editor/field_rendering.h"

namespace trp520 {

constexpr int kFirstRadioField = 3;
constexpr int kLastRadioField = 19;

// REQUIRES: kFirstRadioField <= field <= kLastRadioField; fields 5 and 6
// (and 9 and 10 for field 12) drawn before later fields in the same pass.
void renderRadioField(const FieldRendering& f, int field);

}  // namespace trp520
