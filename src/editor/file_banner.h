// The file banner at the top of the field screens, and the comment as the
// screens and the listing write it.
#pragma once

#include "console/console.h"
#include "console/output_device.h"
#include "datamemory/data_memory.h"
#include "program/program_state.h"

namespace trp520 {

// Clears the screen and writes rows 1 to 3 (the name typed for the data
// set, its date, time and comment); the cursor ends at row 4.
void fileBanner(Console& con, const ProgramState& s);
// The 80 comment characters (words 1200..1279) to `out`, no line end.
void writeComment(OutputDevice& out, const DataMemory& m);

}  // namespace trp520
