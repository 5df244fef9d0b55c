// The channel screen's side of the CP signalling (the rules themselves
// are pure, dataset/cp_signalling.h): the entries that ask for a code on
// the screen, beep at a code the mode refuses and copy the receive setting
// to transmit.
#pragma once

#include "console/console.h"
#include "dataset/cp_signalling.h"
#include "program/program_state.h"

namespace trp520::cp {

// The entries of the channel screen, on work.channel.currentChannel: they ask on `con` (beeping at a code
// the mode refuses) and change the current channel's words in `m` and the
// working values in `w`.
//
// Asks for a code at (row, 29) until one fits work.cp.cpMode.
void codeInput(Console& con, DataMemory& m, EditorWork& w, Direction d, int row);
// "I" on the TX mode: RX mode and code into TX, then the cursor to the
// next field that applies (TX code, burst reverse or scan exclusion).
// `row` is the row of the field "I" was given on.
void copyRxSignalling(Console& con, DataMemory& m, EditorWork& w, int row);
// "I" on the TX code; a code TX refuses is asked for on `row`.
void copyRxCode(Console& con, DataMemory& m, EditorWork& w, int row);

}  // namespace trp520::cp
