/*
 * Finds the command that the first word names, parses the remaining words against that command's
 * own option table, and runs it once its operands and required options are there. The usage line,
 * the help text, the command list and the usage errors are all built from the same Command
 * entries, so they agree with what the parser accepts. When the interactive program meets a word
 * it cannot use, strayWordText builds the command line the user probably wanted, or lists the
 * commands.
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
  // Padding to the longest name plus two makes all the summaries start in the same column.
  for (const Command* c : allCommands())
    out += "  " + std::string(c->name) + std::string(width - c->name.size() + 2, ' ') + std::string(c->summary) + "\n";
  return out;
}

std::string usageLine(const Command& cmd) {
  std::string line = "trp520 " + std::string(cmd.name);
  // Both counts are unsigned, so a table entry must not declare more optional operands than it has
  // operands, or this would wrap round.
  const std::size_t required = cmd.operands.size() - cmd.optionalOperands;
  for (std::size_t i = 0; i < cmd.operands.size(); ++i)
    line += i < required ? " " + std::string(cmd.operands[i]) : " [" + std::string(cmd.operands[i]) + "]";
  for (const CommandOption& o : cmd.options)
    line += o.required ? " " + optionUsage(*o.option) : " [" + optionUsage(*o.option) + "]";
  return line;
}

namespace {

std::string quoted(const std::string& word) {
  // An empty word is quoted too, as a shell would otherwise drop it.
  if (!word.empty() && word.find_first_of(" \t'\"\\$`;&|<>()*?[]#~") == std::string::npos) return word;
  std::string q = "'";
  // Nothing can be escaped inside a shell's single quotes, so a quote in the word closes them,
  // adds an escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The option `word` names (--name, --name=VALUE, -x), if `cmd` has it.
bool commandTakes(const Command& cmd, const std::string& word) {
  if (word == "--help" || word == "-h") return true;
  if (word.starts_with("--")) {
    // For --port=sim the sign is at 6, so 4 characters, "port", are kept. Without a sign, npos
    // less 2 is still longer than the word and substr takes the rest.
    const std::string name = word.substr(2, word.find('=') - 2);
    for (const CommandOption& o : cmd.options)
      if (o.option->longName == name) return true;
    return false;
  }
  for (const CommandOption& o : cmd.options)
    if (word.size() >= 2 && o.option->shortName == word[1]) return true;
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
    // A word without a dash may be the value of the option before it, as sim in --port sim, so it
    // is not judged.
    if (args[i] == "--" || !args[i].starts_with("-") || commandTakes(*cmd, args[i])) continue;
    return "trp520: " + args[i] + " is not an option of " + word + " (trp520 " + word + " --help lists them)\n";
  }
  std::string line = "trp520 " + word;
  // A "--" from before the command is dropped: moved behind the name it would turn the options
  // after it into operands.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (i != at && !(i < at && args[i] == "--")) line += " " + quoted(args[i]);
  return "trp520: the options of " + word + " go after its name: " + line + "\n";
}

namespace {

constexpr OptionInfo kHelpOption{"help", 'h', "", "show this text and exit"};

std::vector<const OptionInfo*> optionsOf(const Command& c) {
  std::vector<const OptionInfo*> options;
  for (const CommandOption& o : c.options) options.push_back(o.option);
  return options;
}

std::string commandHelp(const Command& c) {
  std::vector<const OptionInfo*> options = optionsOf(c);
  // Added for the text only: the parser gets the table without it and reports --help through
  // Arguments::help.
  options.push_back(&kHelpOption);
  std::string out = "Usage: " + usageLine(c) + "\n" + std::string(c.summary) + "\n";
  out += "\nOptions:\n" + optionsHelp(options);
  if (!c.details.empty()) out += "\n" + std::string(c.details);
  return out;
}

// The usage error of a command line that does not give `c` what it
// takes: an operand missing or too many, a required option left out.
std::string wrongUse(const Command& c, const Arguments& a) {
  const std::size_t given = a.operands.size();
  const std::size_t least = c.operands.size() - c.optionalOperands;
  if (given < least) {
    std::string missing;
    // No separator goes before the first name, " and " before the last, commas between: A, B and
    // C.
    for (std::size_t i = given; i < least; ++i)
      missing += (i == given ? "" : i + 1 == least ? " and " : ", ") + std::string(c.operands[i]);
    return "missing " + missing;
  }
  if (given > c.operands.size() && !c.lastOperandRepeats) return "unexpected argument: " + a.operands[c.operands.size()];
  for (const CommandOption& o : c.options)
    if (o.required && !a.has(*o.option)) return "missing " + optionUsage(*o.option);
  return {};
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, CommandContext& ctx) {
  const Command* cmd = args.empty() ? nullptr : findCommand(args.front());
  if (cmd == nullptr) {
    ctx.err << "trp520: not a command: " << (args.empty() ? "" : args.front()) << "\n";
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const Arguments parsed = parseArguments(rest, optionsOf(*cmd));
  if (!parsed.error.empty()) return usageError(ctx, *cmd, parsed.error);
  // Tested before wrongUse, so that "CMD --help" works without the operands and options the
  // command requires.
  if (parsed.help) {
    ctx.out << commandHelp(*cmd);
    return kExitOk;
  }
  if (const std::string wrong = wrongUse(*cmd, parsed); !wrong.empty()) return usageError(ctx, *cmd, wrong);
  return cmd->run(parsed, ctx);
}

}  // namespace trp520::commands
