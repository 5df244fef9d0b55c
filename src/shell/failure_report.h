// What the screen says when an operation fails: the line "Erro n na linha
// m" (or the radio's own message), one plain line saying what failed and
// what to do, and the wait for a key. The loop then goes back to the main
// menu with the data set as it was (shell/program_loop.cc).
#pragma once

#include <string>

#include "console/console.h"
#include "program/menu_choice.h"
#include "program/run_error.h"

namespace trp520 {


// "Erro n na linha m", each number in the plain format.
std::string errorLineText(int number, int location);

// The plain line for failure `f` of the operation chosen with
// `menuChoice`: what failed, and what the user can do about it. Never
// longer than 79 characters, so it fits one row.
std::string failureAdvice(const StepFailed& f, MenuChoice menuChoice);

// Shows failure `f` on the screen it happened on and waits for a key. The
// error line goes at the cursor (at the start of the next row when the
// cursor is inside a row), the advice on the row below it; a cursor so low
// that the key wait of rows 23 and 24 would cover them clears the screen
// first. A failure the radio reported has its message on the screen
// already: only the advice follows it.
void showFailure(Console& con, const StepFailed& f, MenuChoice menuChoice);

}  // namespace trp520
