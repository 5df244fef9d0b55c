#include "platform/key_press.h"

#include <conio.h>
#include <windows.h>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace trp520 {

char readKeyPress() {
  // Keys typed before the prompt (during a transfer) do not answer it.
  while (_kbhit()) _getch();
  for (;;) {
    if (int sig = signals::pending()) throw BreakRequested{sig};
    if (!_kbhit()) {
      // The console's control handler only sets a flag: look again soon.
      Sleep(20);
      continue;
    }
    const int c = _getch();
    // An extended key (arrows, F keys) comes as 0 or 224 and its code.
    if (c == 0 || c == 0xE0) {
      _getch();
      return '\xE0';
    }
    return static_cast<char>(c);
  }
}

}  // namespace trp520
