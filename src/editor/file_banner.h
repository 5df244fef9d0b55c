// The file banner at the top of the field screens, and the comment as the
// screens and the listing write it.
#pragma once

namespace trp520 {

struct Program;

// Clears the screen and writes rows 1 to 3; the cursor ends at row 4.
void fileBanner(Program& p);
// The 80 comment characters (words 1200..1279) to the output device, no
// line end.
void writeComment(Program& p);

}  // namespace trp520
