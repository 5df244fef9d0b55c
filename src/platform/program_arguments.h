// The words of the command line after the program's name, as UTF-8 text
// whatever the system's own code page (on Windows they are read again
// from the wide command line, so a queue or file name keeps its accents).
#pragma once

#include <string>
#include <vector>

namespace trp520 {

std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace trp520
