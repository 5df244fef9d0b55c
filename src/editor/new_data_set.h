#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

// "e" with a file that does not exist: a new data set under that name (defaults, configuration menu), then the radio type menu.
Next newDataSet(Program& p);

}  // namespace trp520
