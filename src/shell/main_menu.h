// The spine of the program: the re-entry points, the main menu and the
// file-name prompt (the title screen itself is title_screen.h).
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

// The screen becomes the output device again; then the title.
Next restartScreenOutput(Program& p);
// The title screen and its wait; currentFileName becomes the data set's
// own name again. Then the main menu.
Next titleAndMenu(Program& p);
// The main menu ("Menu Principal"), and for "E", "G", "P", "R" and "T" the
// directory listing with the status of the data memory and the question
// that follows it. Changes: menuChoice, promptRow, confirmResult,
// memoryFileName (the name shown as in memory), and for "G" the name to
// save under (currentFileName).
Next mainMenu(Program& p);
// The file-name prompt on row 23 ("Digitar nome do arquivo ..."), with the
// refusals of "E" on row 24. Changes: currentFileName. Then the load, or
// for "R" the read from the radio.
Next askFileName(Program& p);

}  // namespace trp520
