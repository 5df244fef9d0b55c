// The keys pressed at a console (cell_console.h), for the prompts of the
// commands (trp520 read, program) on a console that reports keys as key
// events: the same events the screens read, so a key is seen wherever the
// screens see one, whatever the console.
#pragma once

#include "codec/console_keys.h"
#include "codec/typed_keys.h"
#include "platform/cell_console.h"

namespace trp520 {

// The keyboard looked at without waiting (a programming station's ports at
// work): the first byte of a key pressed since the last look, in the
// program's key forms (console_keys.h): a character as itself, Esc 27,
// Enter 13, and 0xE0 for a key without a character (arrows, F keys), as
// the PC's extended keys begin; 0 when none was.
char pollConsoleKeyPress(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder);

// The next key typed at a prompt, waiting for it (the events typed before
// the prompt are the caller's to drop, once). Ctrl+C as a key, and the
// ending signals (platform/signals.h, looked at every few tens of
// milliseconds), throw BreakRequested.
TypedKey nextConsoleTypedKey(ConsoleInput& input, keys::ConsoleKeyDecoder& decoder);

}  // namespace trp520
