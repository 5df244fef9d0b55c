// Shared pieces of the fuzz targets: a check that aborts (so libFuzzer
// keeps the input), and the decoding of fuzz bytes into keys.
//
// Most bytes map onto a small table of the keys the screens act on (menu
// letters, yes/no, editor keys, digits, Enter, the arrows, the file names
// of the fixtures), so a short input gets deep into the program. Three
// escape bytes give any other key: 0xFE followed by a byte is that
// character, 0xFF followed by a byte a key without a character with that
// scan code, and 0xFD followed by a byte a character from U+00C0 on (the
// letters with and without a base letter, as the terminal hands over those
// that code page 437 lacks) or, for 0xFF, the key the PC has no code for.
// The break key (Ctrl+C) is never produced: a run must end through the
// program's own exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codec/keys.h"
#include "doubles/scripted_terminal.h"

namespace trp520::fuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// Keys for menus and editor screens.
inline const std::vector<std::string>& screenKeys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const char* s : {"E", "G", "P", "R", "T", "X", "S", "N", "D", "M", "I", "C", "Z",
                          "e", "g", "p", "t", "x", "s", "n", "d", "m", "A", "B", "V", "1",
                          "2", "3", "4", "5", "0", "9", ".", " "})
      v.emplace_back(s);
    for (int i = 0; i < 6; ++i) v.emplace_back(1, keys::kEnter);
    for (int i = 0; i < 3; ++i) v.push_back(keys::kUpKey);
    for (int i = 0; i < 3; ++i) v.push_back(keys::kDownKey);
    v.push_back(keys::extended(keys::kLeft));
    v.push_back(keys::extended(keys::kRight));
    v.emplace_back(1, keys::kBackspace);
    return v;
  }();
  return k;
}

// Keys for typed numbers and items.
inline const std::vector<std::string>& numberKeys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const char* s : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "4", "5",
                          ".", ".", "-", "+", "e", "E", "d", " ", " ", ",", "\"", "x", "\t",
                          "T", "I", "R", "C"})
      v.emplace_back(s);
    for (int i = 0; i < 4; ++i) v.emplace_back(1, keys::kEnter);
    v.emplace_back(1, keys::kBackspace);
    v.emplace_back(1, keys::kEsc);
    for (int scan : {keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kDel, keys::kUp})
      v.push_back(keys::extended(scan));
    return v;
  }();
  return k;
}

// Decodes `data` into keys on `term`, with `table` for the ordinary bytes.
inline void typeKeys(ScriptedTerminal& term, const std::uint8_t* data, std::size_t size,
                     const std::vector<std::string>& table) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b >= 0xFD && i + 1 < size) {
      const std::uint8_t next = data[++i];
      if (b == 0xFD) term.press(next == 0xFF ? keys::kUnknownKey : keys::typedKey(static_cast<char32_t>(0xC0 + next)));
      else if (b == 0xFF) term.pressScan(next);
      else if (next != static_cast<std::uint8_t>(keys::kBreak))
        term.press(std::string(1, static_cast<char>(next)));
      continue;
    }
    term.press(table[b % table.size()]);
  }
}

}  // namespace trp520::fuzz
