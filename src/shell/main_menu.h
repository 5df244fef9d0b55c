// The spine of the program: the re-entry points, the main menu and the
// file-name prompt.
#pragma once

#include <string>

#include "program/menu_choice.h"
#include "program/next.h"

namespace trp520 {

struct Program;

// The choice a typed menu line makes. The line is folded first: empty is
// "e"; a first character code below 96 replaces the line by that
// character plus 32 ("Ex" is "e"); anything else stays ("ex" names no
// option). Then "e", "g", "p", "r", "t" and "x" name the options.
MenuChoice foldMenuChoice(const std::string& line);

Next restartScreenOutput(Program& p);
Next titleAndMenu(Program& p);
Next mainMenu(Program& p);
Next askFileName(Program& p);

}  // namespace trp520
