// Sets Program::openPrinter from --printer (spooler queue or file/device).
#pragma once

#include "program/program.h"

namespace trp520 {

void wireRealPrinter(Program& p);

}  // namespace trp520
