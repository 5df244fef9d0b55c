// The radio parameters (fields 3 to 19) on the output device: what the
// listing and the comparison print of them (dataset/radio_fields.h has
// the fields themselves). Each writes its label and value (or its "N/D"
// message) and forces what drawing the field forces.
#pragma once

#include "dataset/radio_fields.h"
#include "editor/field_rendering.h"

namespace trp520 {

// REQUIRES: kFirstRadioField <= field <= kLastRadioField.
void renderRadioField(const FieldRendering& f, int field);

}  // namespace trp520
