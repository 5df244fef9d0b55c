/*
 * Checks the parser against a table of argument lists and the help text against its exact layout,
 * both using one small option table. Each parser case gives the words and the expected values,
 * operands, help flag and error.
 */
#include "commands/arguments.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

// One option with both names and a value, one flag, and one long-only option with a value:
// together they reach both lookups and both kinds of option.
const OptionInfo kSpecs[] = {
    {"output", 'o', "FILE", "where to write"},
    {"words", 0, "", "show the words"},
    {"dialect", 0, "NAME", "br or en"},
};

TEST(Arguments, OptionsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> operands;
    bool help;
    std::string error;
  };
  const Case cases[] = {
      {{"A.DAT"}, {}, {"A.DAT"}, false, ""},
      {{"A.DAT", "-o", "X.CSV"}, {{"output", "X.CSV"}}, {"A.DAT"}, false, ""},
      {{"-oX.CSV", "A.DAT"}, {{"output", "X.CSV"}}, {"A.DAT"}, false, ""},
      {{"--output=X.CSV", "A.DAT"}, {{"output", "X.CSV"}}, {"A.DAT"}, false, ""},
      {{"--output", "X.CSV", "--words", "A", "B"}, {{"output", "X.CSV"}, {"words", ""}}, {"A", "B"}, false, ""},
      {{"-o", "1.CSV", "-o", "2.CSV"}, {{"output", "2.CSV"}}, {}, false, ""},
      {{"--", "-o", "--words"}, {}, {"-o", "--words"}, false, ""},
      {{"-", "--help"}, {}, {"-"}, true, ""},
      {{"-h"}, {}, {}, true, ""},
      {{"--bogus"}, {}, {}, false, "unknown option: --bogus"},
      {{"-x"}, {}, {}, false, "unknown option: -x"},
      {{"--bogus=1"}, {}, {}, false, "unknown option: --bogus"},
      {{"A", "-o"}, {}, {"A"}, false, "option -o needs a value"},
      {{"--output="}, {}, {}, false, "option --output needs a value"},
      {{"--words=1"}, {}, {}, false, "option --words takes no value"},
  };
  for (const auto& c : cases) {
    const Arguments a = parseArguments(c.args, kSpecs);
    SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
    EXPECT_EQ(a.error, c.error);
    // After an error only the message is compared; the parser may have kept earlier words, as with
    // "A" before a bare "-o".
    if (!c.error.empty()) continue;
    EXPECT_EQ(a.values, c.values);
    EXPECT_EQ(a.operands, c.operands);
    EXPECT_EQ(a.help, c.help);
  }
}

TEST(Arguments, HelpLinesAreAligned) {
  // The widest left part is "    --dialect NAME" with 18 characters; "-o, --output FILE" has 17,
  // so it gets 18 - 17 + 2 = 3 spaces.
  EXPECT_EQ(optionsHelp(kSpecs),
            "  -o, --output FILE   where to write\n"
            "      --words         show the words\n"
            "      --dialect NAME  br or en\n");
}

}  // namespace
}  // namespace trp520::commands
