/*
 * Checks the dispatcher from outside: which words start a command, what status and texts a command
 * line gives, and what is said of a word the interactive program cannot use. Whole command lines
 * run through a fresh CommandHarness for each case, while strayWordText, commandsSummary and
 * usageLine are called directly. The command names come from the real table, so a renamed command
 * or option changes the texts expected here.
 */
#include "commands/command_line.h"

#include <gtest/gtest.h>

#include "tests/support/command_harness.h"

namespace trp520::commands {
namespace {

using testing::CommandHarness;

// Names are matched exactly, so HELP is no command, and an option in first place leaves the line
// to the interactive program even when it is --help.
TEST(CommandLine, OnlyACommandNameStartsACommand) {
  EXPECT_TRUE(isCommandLine({"help"}));
  EXPECT_FALSE(isCommandLine({}));
  EXPECT_FALSE(isCommandLine({"--port", "sim"}));
  EXPECT_FALSE(isCommandLine({"--help"}));
  EXPECT_FALSE(isCommandLine({"HELP"}));
}

TEST(CommandLine, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outStart;  // stdout begins with this
    std::string err;       // stderr exactly
  };
  const Case cases[] = {
      {{"help"}, 0, "Usage: trp520 [--port DEVICE]", ""},
      {{"help", "help"}, 0, "Usage: trp520 help [CMD]\n", ""},
      {{"help", "--help"}, 0, "Usage: trp520 help [CMD]\n", ""},
      {{"help", "nada"}, 2, "", "trp520 help: not a command: nada\nTry 'trp520 help --help'.\n"},
      {{"help", "--nada"}, 2, "", "trp520 help: unknown option: --nada\nTry 'trp520 help --help'.\n"},
      {{"help", "a", "b"}, 2, "", "trp520 help: unexpected argument: b\nTry 'trp520 help --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    CommandHarness h;
    const auto r = h.run(c.args);
    EXPECT_EQ(r.status, c.status);
    // Help texts go on after the usage line, so only a beginning of outStart's length is compared;
    // an empty one sets no condition on the output.
    EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
}

// A word of the program's command line that is no option: a command
// given after options of the screens, or no command at all.
TEST(CommandLine, AStrayWordSaysWhereItGoesOrWhatTheCommandsAre) {
  struct Case {
    std::vector<std::string> args;
    std::size_t at;
    std::string text;  // its first line
  };
  // The cases cover each way through strayWordText: a value after its option is passed over (sim),
  // a word with a blank comes back quoted, a leading "--" disappears, and an option the command
  // lacks is named instead of a suggested line.
  const Case cases[] = {
      {{"bogus"}, 0, "trp520: not a command: bogus\n"},
      {{"FROTA.DAT"}, 0, "trp520: not a command: FROTA.DAT\n"},
      {{"--port", "sim", "read", "-o", "X.DAT"}, 2,
       "trp520: the options of read go after its name: trp520 read --port sim -o X.DAT\n"},
      {{"--port=/dev/tty USB0", "--no-backup", "program", "A.DAT"}, 2,
       "trp520: the options of program go after its name: trp520 program '--port=/dev/tty USB0' --no-backup A.DAT\n"},
      {{"--", "read", "-o", "X.DAT"}, 1, "trp520: the options of read go after its name: trp520 read -o X.DAT\n"},
      {{"--printer", "lp:x", "read", "-o", "X.DAT"}, 2,
       "trp520: --printer is not an option of read (trp520 read --help lists them)\n"},
  };
  for (const auto& c : cases) {
    const std::string text = strayWordText(c.args, c.at);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.text);
    // No command named: the list of them follows, as "trp520 help" gives it.
    if (findCommand(c.args[c.at]) == nullptr) {
      EXPECT_EQ(text.substr(text.find('\n') + 1), commandsSummary());
    }
  }
}

TEST(CommandLine, TheSummaryListsEveryCommand) {
  const std::string s = commandsSummary();
  for (const Command* c : allCommands()) {
    // The blanks on both sides keep a name from being found inside a longer word of some summary.
    EXPECT_NE(s.find("  " + std::string(c->name) + " "), std::string::npos) << c->name;
    EXPECT_FALSE(c->summary.empty()) << c->name;
    EXPECT_TRUE(usageLine(*c).starts_with("trp520 " + std::string(c->name))) << c->name;
  }
}

}  // namespace
}  // namespace trp520::commands
