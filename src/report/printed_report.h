// "P": the printed listing of the data memory (report/listing.h), while
// the screen shows "... Imprimindo [name] ...". The printer is the output
// device while the listing goes to it, piece by piece.
//
// Changes: memoryFileName (the data set goes by the name printed), the
// values the field model forces into the data memory where a field does
// not apply (dataset/field_model.h: normalise, as drawing the screens
// does), and the output device while it prints.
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
