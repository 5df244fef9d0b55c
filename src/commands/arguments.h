// The arguments of one subcommand, git-style: long options (--name VALUE,
// --name=VALUE), short ones (-o VALUE), flags, operands in any order
// around them, and "--" to end the options. Every command declares its
// options as a table, so its --help and its parser come from one place.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trp520::commands {

struct OptionInfo {
  std::string_view longName;   // "output" for --output
  char shortName = 0;          // 'o' for -o, 0 for none
  std::string_view valueName;  // "FILE" when the option takes a value, "" for a flag
  std::string_view help;       // one line for --help
};

struct Arguments {
  std::map<std::string, std::string, std::less<>> values;  // by long name; a flag holds ""
  std::vector<std::string> operands;
  bool help = false;   // --help or -h
  std::string error;   // a usage error, e.g. "unknown option: --x"

  bool has(std::string_view name) const { return values.find(name) != values.end(); }
  std::optional<std::string> value(std::string_view name) const;
};

// `args` are the words after the command's name. An option given twice
// keeps the last value.
Arguments parseArguments(const std::vector<std::string>& args, std::span<const OptionInfo> optionInfos);

// The options' lines for --help, aligned, each ending in a line end.
std::string optionsHelp(std::span<const OptionInfo> optionInfos);

}  // namespace trp520::commands
