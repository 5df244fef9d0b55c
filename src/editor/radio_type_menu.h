#pragma once

#include "program/program.h"

namespace trp520 {

// The radio type of a new data set: UHF, VHF or non-standard.
Next radioTypeMenu(Program& p);

}  // namespace trp520
