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

std::string quoted(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t'\"\\$`;&|<>()*?[]#~") == std::string::npos) return word;
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The option `word` names (--name, --name=VALUE, -x), if `cmd` has it.
bool commandTakes(const Command& cmd, const std::string& word) {
  if (word == "--help" || word == "-h") return true;
  if (word.starts_with("--")) {
    const std::string name = word.substr(2, word.find('=') - 2);
    for (const auto& o : cmd.options)
      if (o.longName == name) return true;
    return false;
  }
  for (const auto& o : cmd.options)
    if (word.size() >= 2 && o.shortName == word[1]) return true;
  return false;
}

}  // namespace

std::string strayWordText(const std::vector<std::string>& args, std::size_t at) {
  const std::string& word = args.at(at);
  const Command* cmd = findCommand(word);
  if (cmd == nullptr)
    return "trp520: not a command: " + word + "\n" + commandsSummary();
  // The words before it are options of the screens: each one the command
  // has goes after its name.
  for (std::size_t i = 0; i < at; ++i) {
    if (!args[i].starts_with("-") || commandTakes(*cmd, args[i])) continue;
    return "trp520: " + args[i] + " is not an option of " + word + " (trp520 " + word + " --help lists them)\n";
  }
  std::string line = "trp520 " + word;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (i != at) line += " " + quoted(args[i]);
  return "trp520: the options of " + word + " go after its name: " + line + "\n";
}

namespace {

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
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const Arguments parsed = parseArguments(rest, cmd->options);
  if (!parsed.error.empty()) return usageError(ctx, *cmd, parsed.error);
  if (parsed.help) {
    ctx.out << commandHelp(*cmd);
    return kExitOk;
  }
  return cmd->run(parsed, ctx);
}

}  // namespace trp520::commands
