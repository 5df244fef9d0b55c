#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// The radio type of a new data set: UHF, VHF or non-standard.
Next radioTypeMenu(Program& p);

}  // namespace trp520
