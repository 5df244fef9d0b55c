// The keys a modern terminal sends, turned into the keys the program
// knows: cursor, editing and function keys with Shift, Ctrl or Alt held
// become the scan codes the PC keyboard gives them (Alt before Ctrl
// before Shift, as on the PC; Shift with a cursor key gives the plain
// key); anything else is the unknown key. Pure: the terminal adapter
// hands in what it read.
#pragma once

#include <string>
#include <string_view>

namespace trp520::keys {

enum class PcKey { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Tab, F1 };

// Held modifiers, counted as the terminals' key sequences count them.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

// The key for `key` (F1 + n for the function key n + 1, up to F12) with
// `modifiers` held.
std::string pcKey(PcKey key, int modifiers = 0, int function = 0);

// The key for the characters that followed an ESC which the terminal
// description did not know: an ANSI (CSI, "[...") or SS3 ("O...")
// sequence of a cursor, editing, keypad or function key, with the
// modifiers that xterm and rxvt put in it.
std::string fromEscapeSequence(std::string_view afterEsc);

// The key for a terminfo key capability name that ncurses reports for a
// key code of its own ("kUP5" is Ctrl+Up, "kLFT" Shift+Left).
std::string fromCapabilityName(std::string_view name);

// The key for an ncurses function-key number (KEY_F(n)): F13 to F24 are
// F1 to F12 with Shift, F25 to F36 with Ctrl, F37 to F48 with Ctrl and
// Shift, F49 to F60 with Alt, as xterm numbers them.
std::string fromFunctionKeyNumber(int n);

}  // namespace trp520::keys
