// trp520 help [CMD]: the list of commands, or one command's help.
#include <ostream>

#include "commands/command_line.h"
#include "commands/command_table.h"

namespace trp520::commands {

namespace {

int runHelp(const Arguments& args, CommandContext& ctx) {
  if (args.operands.size() > 1) return usageError(ctx, kHelpCommand, "too many arguments");
  if (args.operands.empty()) {
    ctx.out << "Usage: trp520 [--port DEVICE] [--printer DEST] [--trace FILE]   (the screens)\n"
               "       trp520 CMD [options] [operands]\n\n"
            << commandsSummary();
    return kExitOk;
  }
  // Tested here so that the error comes from "help" and names the word that was given, before
  // anything is handed on.
  if (findCommand(args.operands.front()) == nullptr)
    return usageError(ctx, kHelpCommand, "not a command: " + args.operands.front());
  // Runs the command line "CMD --help", so both ways of asking give the same text and the same
  // exit status, and the help is worded in one place.
  return runCommandLine({args.operands.front(), "--help"}, ctx);
}

}  // namespace

const Command kHelpCommand{
    .name = "help",
    .summary = "list the commands, or show one command's help",
    .usage = "trp520 help [CMD]",
    .details = {},
    .options = {},
    .run = runHelp,
};

}  // namespace trp520::commands
