// The save of "G": "... Gravando [name] ... CHn" per record while the data
// memory is written to currentFileName, replacing the previous file only
// once the new one is complete. Then the title and the main menu.
//
// Changes: memoryFileName (once saved) and the file on disk.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next saveDataFile(Program& p);

}  // namespace trp520
