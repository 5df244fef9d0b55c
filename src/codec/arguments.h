// The words of a command line, git-style: long options (--name VALUE,
// --name=VALUE), short ones (-o VALUE), flags, operands in any order
// around them, and "--" to end the options. Every program of the tree
// (trp520 and its screens, each subcommand, radiosim) declares its
// options as OptionInfo constants and parses them here, so its --help,
// its usage line and its parser come from one place, and an option is
// looked up by its declaration, never by a spelling of its name.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trp520 {

struct OptionInfo {
  std::string_view longName;   // "output" for --output
  char shortName = 0;          // 'o' for -o, 0 for none
  std::string_view valueName;  // "FILE" when the option takes a value, "" for a flag
  std::string_view help;       // for --help (wrapped there)
  // The value used when the option is not given, for --help; none when it
  // goes without saying.
  std::string (*defaultValue)() = nullptr;
};

// The options a parser takes: declarations with one address each.
using OptionTable = std::span<const OptionInfo* const>;

class Arguments {
 public:
  // Whether option `o` was given; its value (a flag's is empty). `o` must
  // be one of the options parsed for: asking for any other is a fault of
  // the program (std::logic_error), found by the first test that runs it.
  bool has(const OptionInfo& o) const;
  std::optional<std::string> value(const OptionInfo& o) const;
  // Every value of an option that may be given more than once (--port A
  // --port B), in the order given; empty when it was not given.
  std::vector<std::string> values(const OptionInfo& o) const;

  std::vector<std::string> operands;
  bool help = false;   // --help or -h
  std::string error;   // a usage error, e.g. "unknown option: --x"

 private:
  friend Arguments parseArguments(const std::vector<std::string>& args, OptionTable options);
  const OptionInfo* declared(const OptionInfo& o) const;

  std::vector<const OptionInfo*> options_;
  std::map<const OptionInfo*, std::vector<std::string>> values_;
};

// `args` are the words after the program's (or the command's) name. An
// option given twice keeps both values: value() is the last, values() all.
Arguments parseArguments(const std::vector<std::string>& args, OptionTable options);

// How option `o` is written in a usage line: "-o OUT", "--port DEVICE",
// "--verify".
std::string optionUsage(const OptionInfo& o);

// The options' lines for --help: "  -o, --output FILE  help", the help
// column aligned, the help wrapped to end before column 80, each line
// ending in a line end. The short-name column is there only when an
// option has a short name.
std::string optionsHelp(OptionTable options);

}  // namespace trp520
