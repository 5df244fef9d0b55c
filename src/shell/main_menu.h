// The spine of the program: the re-entry points, the main menu and the
// file-name prompt.
#pragma once

#include <string>

#include "program/next.h"

namespace trp520 {

struct Program;

// Folds a typed menu line: empty is "e"; a first character code below 96
// replaces the line by that character plus 32; anything else stays.
std::string foldMenuChoice(const std::string& line);

Next restartScreenOutput(Program& p);
Next titleAndMenu(Program& p);
Next mainMenu(Program& p);
Next askFileName(Program& p);

}  // namespace trp520
