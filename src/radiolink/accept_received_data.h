// The end of a read from the radio: the image read becomes the data
// memory, and is accepted (band, control values, memoryLoaded) under
// "Validando as Frequencias".
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;
struct ProgramState;

// The image read (ProgramState::pending) goes to Program::backUpRead, if
// there is one: the copy is kept before anything else is done with it.
void backUpReadImage(Program& p);

// The image read so far (ProgramState::pending) becomes the data memory,
// with the date and time taken when the read began; memoryLoaded is false
// until the data are accepted. channelCount follows the configuration the
// radio holds in word 3, when it holds one.
void commitReceivedData(ProgramState& s);

// referenceGroup from the band of word 10, the control values,
// memoryLoaded and the "Validando as Frequencias" note. Words 10 or 11
// that select no control-table entry are failure 9.
Next acceptReceivedData(Program& p);

}  // namespace trp520
