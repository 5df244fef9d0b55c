/*
 * Runs the parser and the help writer over a small table holding an option with a short name, a
 * flag and a long-only option with a value. The parser tests compare values, operands, the help
 * flag and error texts; the help tests compare the whole output, blanks included. Lookups go by
 * address, so the tests pass the same constants to the parser and to the accessors, and make
 * separate ones where a lookup has to fail.
 */
#include "codec/arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace trp520 {
namespace {

constexpr OptionInfo kOutput{"output", 'o', "FILE", "where to write"};
constexpr OptionInfo kWords{"words", 0, "", "show the words"};
constexpr OptionInfo kDialect{"dialect", 0, "NAME", "br or en"};
// Holds the addresses of the constants above; these are the keys the parser files values under.
constexpr const OptionInfo* kSpecs[] = {&kOutput, &kWords, &kDialect};

// What the parser gave each declared option, by its long name.
std::map<std::string, std::string, std::less<>> valuesOf(const Arguments& a) {
  std::map<std::string, std::string, std::less<>> values;
  // A flag that was given appears with an empty string, and an option that was not given has no
  // entry, so the map tells the two apart.
  for (const OptionInfo* o : kSpecs)
    if (auto v = a.value(*o)) values[std::string(o->longName)] = *v;
  return values;
}

// --port A --port B: every value, in the order given, however each is
// written; value() stays the last of them.
TEST(Arguments, AnOptionGivenMoreThanOnceKeepsEveryValueInOrder) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> outputs;
  };
  // The last case mixes the four spellings of one option around an operand. 1.CSV comes twice and
  // must stay twice, since equal values are not merged.
  const Case cases[] = {
      {{"A.DAT"}, {}},
      {{"-o", "1.CSV"}, {"1.CSV"}},
      {{"-o", "1.CSV", "A", "--output=2.CSV", "-o3.CSV", "--output", "1.CSV"}, {"1.CSV", "2.CSV", "3.CSV", "1.CSV"}},
  };
  for (const auto& c : cases) {
    const Arguments a = parseArguments(c.args, kSpecs);
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.values(kOutput), c.outputs);
    EXPECT_EQ(a.value(kOutput), c.outputs.empty() ? std::nullopt : std::optional<std::string>(c.outputs.back()));
  }
  // The temporary has an address of its own, which the table cannot contain, so the lookup throws
  // instead of returning an empty list.
  EXPECT_THROW((void)parseArguments({}, kSpecs).values(OptionInfo{"undeclared", 0, "X", ""}), std::logic_error);
}

TEST(Arguments, OptionsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::string> operands;
    bool help;
    std::string error;
  };
  // Each row gives the words, then the expected values, operands, help flag and error. Where an
  // option is repeated, the map shows the last value only.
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
      {{"--help=now"}, {}, {}, false, "option --help takes no value"},
  };
  for (const auto& c : cases) {
    const Arguments a = parseArguments(c.args, kSpecs);
    SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
    EXPECT_EQ(a.error, c.error);
    // An error stops the parser midway, so what it had gathered by then is not compared.
    if (!c.error.empty()) continue;
    EXPECT_EQ(valuesOf(a), c.values);
    EXPECT_EQ(a.operands, c.operands);
    EXPECT_EQ(a.help, c.help);
  }
}

// An option is looked up by its declaration: one the command line was not
// parsed for is a fault of the program, not an option left out.
TEST(Arguments, AnUndeclaredOptionIsAFault) {
  // Same long and short name as kOutput but another address: a lookup by name would find "X" here
  // and the test would fail.
  constexpr OptionInfo kOther{"output", 'o', "FILE", "the same name, another declaration"};
  const Arguments a = parseArguments({"-o", "X"}, kSpecs);
  EXPECT_EQ(a.value(kOutput), "X");
  EXPECT_TRUE(a.has(kOutput));
  EXPECT_THROW((void)a.has(kOther), std::logic_error);
  EXPECT_THROW((void)a.value(kOther), std::logic_error);
}

// The widest left part, "--dialect NAME" behind four blanks for the missing short name, takes 18
// characters. With two blanks on either side the help starts after 22.
TEST(Arguments, HelpLinesAreAligned) {
  EXPECT_EQ(optionsHelp(kSpecs),
            "  -o, --output FILE   where to write\n"
            "      --words         show the words\n"
            "      --dialect NAME  br or en\n");
}

// Help longer than a line goes on below, at the help column; a default
// is said after it; without short names there is no column for them.
TEST(Arguments, LongHelpIsWrappedAndDefaultsAreSaid) {
  // Static, because the constexpr table below needs addresses that are constant expressions.
  static constexpr OptionInfo kPort{
      "port", 0, "DEVICE",
      "the serial device of the programming cable; sim: a simulated radio, to try reading and programming without one",
      [] { return std::string("/dev/ttyS0"); }};
  static constexpr OptionInfo kOnce{"once", 0, "", "end after one exchange"};
  constexpr const OptionInfo* kTable[] = {&kPort, &kOnce};
  // "--port DEVICE" is 13 wide, so the help starts after 17 characters and has 79 - 17 = 62 a
  // line. The first line stops at 60, as "radio," would bring it to 67. The default is wrapped
  // along with the help, which is why it breaks before the device name.
  EXPECT_EQ(optionsHelp(kTable),
            "  --port DEVICE  the serial device of the programming cable; sim: a simulated\n"
            "                 radio, to try reading and programming without one (default\n"
            "                 /dev/ttyS0)\n"
            "  --once         end after one exchange\n");
  for (const OptionInfo* o : kTable) EXPECT_EQ(optionUsage(*o), o == &kPort ? "--port DEVICE" : "--once");
  // With a short name declared, the usage line shows that one and leaves out the long name.
  EXPECT_EQ(optionUsage(kOutput), "-o FILE");
}

}  // namespace
}  // namespace trp520
