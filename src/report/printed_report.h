// "P": the printed listing of the data memory, while the screen shows
// "... Imprimindo [name] ...": title, file name with the date and time of
// the data set, the comment, the radio parameters and one line per
// channel in use, written by the same renderers that draw the editor
// screens (editor/field_rendering.h).
//
// Changes: memoryFileName (the data set goes by the name printed), the
// values the renderers force into the data memory (as drawing the screens
// does), the editor's working values, and the output device while it
// prints.
#pragma once

#include <string_view>

#include "codec/escp_text.h"
#include "program/next.h"

namespace trp520 {

struct Program;

// Printer control bytes (ESC/P) around a listing whose comment starts with
// "%": condensed, superscript, 5/72-inch lines; and back to normal.
inline constexpr std::string_view kCompressedStart = escp::kCondensedStart;
inline constexpr std::string_view kCompressedEnd = escp::kCondensedEnd;

// Prints the listing and continues at RestartScreenOutput. Whatever way it
// ends, the printer is closed and the screen is the output device again.
Next printedReport(Program& p);

}  // namespace trp520
