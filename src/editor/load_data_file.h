#pragma once

#include "program/program.h"

namespace trp520 {

// Loads CurrentFileName into a separate image, accepts it, and continues by MenuChoice.
Next loadDataFile(Program& p);

}  // namespace trp520
