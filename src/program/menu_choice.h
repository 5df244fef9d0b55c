// What the user chose on the main menu. The operations that follow the
// choice look at it: the file-name prompt, the load of a data file, the
// handler of a missing file and the failure report.
#pragma once

namespace trp520 {

enum class MenuChoice {
  None,          // nothing chosen yet, or a line that names no option
  Edit,          // "E" (or Enter): edit a data set
  Save,          // "G": save the data memory to a data file
  Print,         // "P": print the listing
  ReadRadio,     // "R": read a radio into the data memory
  ProgramRadio,  // "T": program the data memory into a radio
  Exit,          // "X": leave the program
};

}  // namespace trp520
