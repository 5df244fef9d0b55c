// What the program's standard streams are connected to, and the
// environment, for the subcommands (a progress bar on a terminal, plain
// lines into a file or a pipe).
#pragma once

#include <optional>
#include <string>

namespace trp520 {

enum class StandardStream { Input, Output, Error };

bool isTerminal(StandardStream s);

// The value of an environment variable, or nothing when it is unset.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace trp520
