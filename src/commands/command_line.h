// The subcommands of trp520 and the one place that dispatches them:
// "trp520 CMD [options] [operands]". A first word that names no command
// leaves the command line to the interactive program (shell/options.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"

namespace trp520::commands {

// Every command, in the order "trp520 help" lists them.
std::span<const Command* const> allCommands();

const Command* findCommand(std::string_view name);

// Whether `args` (the words after the program's name) start with a command.
bool isCommandLine(const std::vector<std::string>& args);

// Runs the command named by args[0] with the rest; returns the exit status.
// "CMD --help" prints the command's help; a usage error exits 2.
int runCommandLine(const std::vector<std::string>& args, CommandContext& ctx);

// The command list for "trp520 --help" and "trp520 help".
std::string commandsSummary();

// What to say of `args` (the words after the program's name) when the
// word at `at` is not an option of the screens: a command after options
// of the screens (where its options go, or which of them it lacks), or no
// command at all (which the commands are). Lines, each with its line end.
std::string strayWordText(const std::vector<std::string>& args, std::size_t at);

}  // namespace trp520::commands
