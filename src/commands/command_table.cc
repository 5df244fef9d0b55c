/*
 * Holds the one list of commands, in the order of the help; being static, the array outlives the
 * span returned.
 */
#include "commands/command_table.h"

namespace trp520::commands {

std::span<const Command* const> commandTable() {
  static const Command* const table[] = {
      &kHelpCommand,
      &kShowCommand,
      &kDiffCommand,
      &kNewCommand,
      &kGetCommand,
      &kSetCommand,
      &kExportCommand,
      &kImportCommand,
      &kReadCommand,
      &kProgramCommand,
      &kPrintCommand,
  };
  return table;
}

}  // namespace trp520::commands
