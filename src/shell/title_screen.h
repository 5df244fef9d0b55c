// The framed title screen and its key wait ("V" shows the version). It
// draws on the console alone and changes no state.
#pragma once

#include "console/console.h"

namespace trp520 {

inline constexpr const char* kVersion = "2.3/BR";

void drawTitleScreen(Console& con);
// Polls the keyboard up to 30000 times (about three seconds in all on a
// real terminal, one wait for the key or the time); "V" shows the version
// until the next key.
void titleWait(Console& con);

}  // namespace trp520
