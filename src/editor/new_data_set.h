// A new data set, for "E" with a name that is no file yet: the defaults
// of words 0 to 9 and the configuration menu, built in the pending image.
// Then the radio type menu.
//
// Changes: pending only; the data memory, the names and memoryLoaded stay
// as they are until the radio type menu accepts the new data set.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next newDataSet(Program& p);

}  // namespace trp520
