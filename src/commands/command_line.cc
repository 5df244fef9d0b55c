/*
 * Finds the command named by the first word, parses the remaining words against that command's
 * options, and then prints its help, reports a usage error or runs it. Lookup, summary and
 * dispatch all walk the same command table, so a command listed there is available to all three.
 */
#include "commands/command_line.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "commands/command_table.h"

namespace trp520::commands {

int usageError(CommandContext& ctx, const Command& cmd, std::string_view message) {
  ctx.err << "trp520 " << cmd.name << ": " << message << "\nTry 'trp520 " << cmd.name << " --help'.\n";
  return kExitUsage;
}

std::span<const Command* const> allCommands() { return commandTable(); }

const Command* findCommand(std::string_view name) {
  for (const Command* c : allCommands())
    if (c->name == name) return c;
  return nullptr;
}

bool isCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && findCommand(args.front()) != nullptr;
}

std::string commandsSummary() {
  std::size_t width = 0;
  for (const Command* c : allCommands()) width = std::max(width, c->name.size());
  std::string out = "Commands (trp520 CMD --help for each):\n";
  for (const Command* c : allCommands())
    out += "  " + std::string(c->name) + std::string(width - c->name.size() + 2, ' ') + std::string(c->summary) + "\n";
  return out;
}

namespace {

// Help is added to a copy of the options because the parser accepts it without a table entry.
std::string commandHelp(const Command& c) {
  std::vector<OptionInfo> optionInfos(c.options.begin(), c.options.end());
  optionInfos.push_back({"help", 'h', "", "show this text and exit"});
  std::string out = "Usage: " + std::string(c.usage) + "\n" + std::string(c.summary) + "\n";
  out += "\nOptions:\n" + optionsHelp(optionInfos);
  if (!c.details.empty()) out += "\n" + std::string(c.details);
  return out;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, CommandContext& ctx) {
  const Command* cmd = args.empty() ? nullptr : findCommand(args.front());
  if (cmd == nullptr) {
    ctx.err << "trp520: not a command: " << (args.empty() ? "" : args.front()) << "\n";
    return kExitUsage;
  }
  // A command was found, so args has a first word and begin() + 1 is valid.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const Arguments parsed = parseArguments(rest, cmd->options);
  // Errors come before help: "--help --bogus" reports the unknown option and returns kExitUsage.
  if (!parsed.error.empty()) return usageError(ctx, *cmd, parsed.error);
  if (parsed.help) {
    ctx.out << commandHelp(*cmd);
    return kExitOk;
  }
  return cmd->run(parsed, ctx);
}

}  // namespace trp520::commands
