// The table of commands. A new command is one file (NAME_command.cc that
// defines its Command) and one line in command_table.cc.
#pragma once

#include <span>

#include "commands/command.h"

namespace trp520::commands {

extern const Command kHelpCommand;
extern const Command kShowCommand;
extern const Command kDiffCommand;
extern const Command kNewCommand;
extern const Command kGetCommand;
extern const Command kSetCommand;
extern const Command kExportCommand;
extern const Command kImportCommand;
extern const Command kReadCommand;
extern const Command kProgramCommand;
extern const Command kPrintCommand;

std::span<const Command* const> commandTable();

}  // namespace trp520::commands
