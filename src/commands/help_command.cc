// trp520 help [CMD]: the list of commands, or one command's help.
#include <ostream>

#include "commands/command_line.h"
#include "commands/command_table.h"
#include "shell/options.h"

namespace trp520::commands {

namespace {

constexpr std::string_view kOperands[] = {"CMD"};

int runHelp(const Arguments& args, CommandContext& ctx) {
  if (args.operands.empty()) {
    ctx.out << synopsisText() << "\n" << commandsSummary();
    return kExitOk;
  }
  // Looked up here first, so that an unknown name is reported as a usage error of help itself.
  if (findCommand(args.operands.front()) == nullptr)
    return usageError(ctx, kHelpCommand, "not a command: " + args.operands.front());
  // Handed on as "CMD --help", so "trp520 help get" and "trp520 get --help" take the same path and
  // cannot drift apart.
  return runCommandLine({args.operands.front(), "--help"}, ctx);
}

}  // namespace

const Command kHelpCommand{
    .name = "help",
    .summary = "list the commands, or show one command's help",
    .operands = kOperands,
    .optionalOperands = 1,
    .details = {},
    .options = {},
    .run = runHelp,
};

}  // namespace trp520::commands
