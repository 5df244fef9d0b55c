// The radio type menu of a new data set ("*** Radio Movel TR 520/TR 510
// ***"): UHF, VHF or non-standard. Its answer turns the pending image into
// the data memory, under the name typed for it. Then the header screen,
// or for a non-standard radio the control data screen.
//
// Changes: radioTypeChoice, the data memory, channelCount, memoryDate,
// memoryTime, memoryFileName, referenceGroup, the control values and
// memoryLoaded; pending is dropped.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next radioTypeMenu(Program& p);

}  // namespace trp520
