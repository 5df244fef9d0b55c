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

// Typed words with the blanks and tabs around them trimmed and each run
// of them inside one blank: "  Ext+\t com CP " -> "Ext+ com CP".
std::string tidyWords(std::string_view text);

// Typed words as the program compares them with its own (UTF-8 in, out):
// blanks and tabs around trimmed and each run inside one blank, ASCII
// letters in lower case, and the "ã" of a "não" typed with its accent as
// the screens' unaccented "a". "  Ext+  COM cp" -> "ext+ com cp".
std::string foldedWords(std::string_view text);

}  // namespace trp520
