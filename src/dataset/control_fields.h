// The radio, its control data ("--- Tipo do Radio ---"), the date and time
// of the data set and its comment in the model: the texts the screens
// write for them. These fields always apply; the control data follow from
// words 10 and 11 and the reference group (DataSetState::control).
//
// Pure: no screen, no file.
#pragma once

#include <string>

#include "dataset/data_set.h"
#include "dataset/fields.h"

namespace trp520 {

// What the screens write for the field, in code page 437: "TR 520/510
// remoto", "20 canais"; the control data screen's values with the blanks
// that cover a longer one (" 14.5 " and 7 blanks, " 80 " and a blank);
// the four reference frequencies in kHz, each "##.#######" and 4 blanks;
// the date, the time and the 80 characters of the comment as they are.
std::string controlFieldText(const DataSetState& d, ControlField f);
std::string headerFieldText(const DataSetState& d, HeaderField f);

// Reference frequency `index` (1..8 of the table; the reference group and
// the three after it are in use) in kHz as the control data screen shows
// it: "##.#######" and 4 blanks. The product stays in single precision,
// like the table itself.
std::string referenceFrequencyText(int index);

}  // namespace trp520
