// What the screen says when an operation fails: the line "Erro n na linha
// m" (or the radio's own message), one plain line saying what failed and
// what to do (program/failure_advice.h, in the screens' words), and the
// wait for a key. The loop then goes back to the main menu with the data
// set as it was (shell/program_loop.cc).
#pragma once

#include "console/console.h"
#include "program/failure.h"

namespace trp520 {

// Shows failure `f` on the screen it happened on and waits for a key. The
// error line goes at the cursor (at the start of the next row when the
// cursor is inside a row), the advice on the row below it; a cursor so low
// that the key wait of rows 23 and 24 would cover them clears the screen
// first. A failure the radio reported has its message on the screen
// already: only the advice follows it.
void showFailure(Console& con, const Failure& f);

}  // namespace trp520
