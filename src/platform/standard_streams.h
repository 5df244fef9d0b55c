// What the program's standard streams are connected to, and the
// environment, for the subcommands (a progress bar on a terminal, plain
// lines into a file or a pipe).
#pragma once

#include <optional>
#include <string>

namespace trp520 {

enum class StandardStream { Input, Output, Error };

bool isTerminal(StandardStream s);

// The width in columns of the terminal on `s`, asked anew at every call
// (it may have been resized); 0 when it is no terminal or will not say.
int terminalColumns(StandardStream s);

// Makes what the program writes to its standard streams read as UTF-8 on
// a terminal (a POSIX terminal takes the bytes as they are; the Windows
// console is told the code page). Call once at start-up.
void useUtf8Output();

// The value of an environment variable, or nothing when it is unset.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace trp520
