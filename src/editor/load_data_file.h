#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// Loads CurrentFileName into a separate image, accepts it, and continues by MenuChoice.
Next loadDataFile(Program& p);

}  // namespace trp520
