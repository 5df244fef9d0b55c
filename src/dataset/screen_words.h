// What a screen's cells say in words: the screens write values with the
// blanks that cover a longer one, in code page 437; a command, a table or
// a comparison takes them without those blanks, in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace trp520 {

// Blanks around `cells` trimmed, each run of blanks inside it one blank,
// as UTF-8: "  450.0125       " -> "450.0125", "Ext+ com  CP" -> "Ext+ com
// CP", " se Modo CP TX nao \x82 CP  " -> "se Modo CP TX nao é CP".
std::string screenWords(std::string_view cells);

}  // namespace trp520
