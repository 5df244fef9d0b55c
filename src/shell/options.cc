#include "shell/options.h"

#include <algorithm>

namespace trp520 {

namespace {

// --help is the parser's own; listed for --help and in the synopsis.
constexpr OptionInfo kHelpOption{"help", 0, "", "show this text and exit"};
// What the screens are started with, and what does one thing and exits.
constexpr const OptionInfo* kSettings[] = {&kPortOption, &kPrinterOption, &kTraceOption, &kNoBackupOption};
constexpr const OptionInfo* kActions[] = {&kListPortsOption, &kHelpOption, &kVersionOption};

// Every option, in the order --help lists them.
std::vector<const OptionInfo*> allOptions() {
  std::vector<const OptionInfo*> all(std::begin(kSettings), std::end(kSettings));
  all.insert(all.end(), std::begin(kActions), std::end(kActions));
  return all;
}

// Where the first word stands that is no option nor an option's value.
std::optional<std::size_t> firstOperand(const std::vector<std::string>& args) {
  const auto all = allOptions();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") return i + 1 < args.size() ? std::optional<std::size_t>(i + 1) : std::nullopt;
    if (a.size() < 2 || a[0] != '-') return i;
    if (a.find('=') != std::string::npos) continue;
    const auto takesValue = [&](const OptionInfo* o) {
      const bool named = a.starts_with("--") ? a.substr(2) == o->longName : o->shortName == a[1] && a.size() == 2;
      return named && !o->valueName.empty();
    };
    if (std::any_of(all.begin(), all.end(), takesValue)) ++i;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> synopsis() {
  std::string screens = "trp520";
  for (const OptionInfo* o : kSettings) screens += " [" + optionUsage(*o) + "]";
  std::string actions = "trp520";
  for (const OptionInfo* o : kActions) actions += (o == kActions[0] ? " " : " | ") + optionUsage(*o);
  return {screens, actions, "trp520 CMD [options] [operands]"};
}

std::string synopsisText() {
  std::string out;
  for (const std::string& line : synopsis()) out += (out.empty() ? "Usage: " : "       ") + line + "\n";
  return out;
}

std::string usageText() {
  return synopsisText() + "Programs and configures TR 520 / TR 510 mobile transceivers.\n\n" +
         optionsHelp(allOptions());
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // A word that is no option, before anything else is looked at: a
  // command after options of the screens, or no command at all.
  if (const auto stray = firstOperand(args)) {
    cl.action = CommandLine::Action::Error;
    cl.error = "not a command: " + args[*stray];
    cl.stray = stray;
    return cl;
  }
  const Arguments a = parseArguments(args, allOptions());
  cl.error = a.error;
  if (cl.error.empty() && !a.operands.empty()) cl.error = "unexpected argument: " + a.operands.front();
  if (!cl.error.empty()) {
    cl.action = CommandLine::Action::Error;
    return cl;
  }
  if (a.help) cl.action = CommandLine::Action::Help;
  else if (a.has(kVersionOption)) cl.action = CommandLine::Action::Version;
  else if (a.has(kListPortsOption)) cl.action = CommandLine::Action::ListPorts;
  cl.options.port = a.value(kPortOption).value_or(cl.options.port);
  cl.options.printer = a.value(kPrinterOption).value_or("");
  cl.options.trace = a.value(kTraceOption).value_or("");
  cl.options.backUp = !a.has(kNoBackupOption);
  return cl;
}

}  // namespace trp520
