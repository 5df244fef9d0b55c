/*
 * Checks how parseCommandLine turns a list of words into an action, the settings and an error
 * text. One table pairs argument lists with all five expected results, so a row also shows which
 * settings an option leaves alone. The backup switch has no column there and gets a test of its
 * own.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trp520 {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsAndTheirValues) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    // Rows with Action::Error expect the default port and empty printer and trace, because
    // parseCommandLine returns before it copies any setting. For "--port sim read -o X.DAT", "sim"
    // is skipped as the value of --port, "read" at index 2 is the stray word, and the port stays
    // the default, not "sim".
    std::string port, printer, trace, error;
  };
  const std::string needsPort = "option --port needs a value";
  const std::string kDefault = defaultSerialPort();  // the machine's first port
  const Case cases[] = {
      {{}, Action::Run, kDefault, "", "", ""},
      {{"--port", "/dev/ttyUSB0"}, Action::Run, "/dev/ttyUSB0", "", "", ""},
      {{"--port=sim"}, Action::Run, "sim", "", "", ""},
      {{"--printer", "lp:oficina", "--trace=t.log"}, Action::Run, kDefault, "lp:oficina", "t.log", ""},
      {{"--port", "a", "--port", "b"}, Action::Run, "b", "", "", ""},  // the last one counts
      {{"--printer=a=b"}, Action::Run, kDefault, "a=b", "", ""},   // split at the first "="
      {{"--help"}, Action::Help, kDefault, "", "", ""},
      {{"-h"}, Action::Help, kDefault, "", "", ""},
      {{"--version"}, Action::Version, kDefault, "", "", ""},
      {{"--list-ports"}, Action::ListPorts, kDefault, "", "", ""},
      {{"--port"}, Action::Error, kDefault, "", "", needsPort},
      {{"--port="}, Action::Error, kDefault, "", "", needsPort},
      {{"--trace", ""}, Action::Error, kDefault, "", "", "option --trace needs a value"},
      {{"--bogus", "--help"}, Action::Error, kDefault, "", "", "unknown option: --bogus"},
      {{"--help=now"}, Action::Error, kDefault, "", "", "option --help takes no value"},
      {{"sim"}, Action::Error, kDefault, "", "", "not a command: sim"},
      {{"--port", "sim", "read", "-o", "X.DAT"}, Action::Error, kDefault, "", "", "not a command: read"},
      {{"--no-backup=yes"}, Action::Error, kDefault, "", "", "option --no-backup takes no value"},
      {{"-x"}, Action::Error, kDefault, "", "", "unknown option: -x"},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets keep an empty argument visible in a failure message: "--trace" with an empty
    // value shows as [--trace][].
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine cl = parseCommandLine(c.args);
    EXPECT_EQ(cl.action, c.action) << shown;
    EXPECT_EQ(cl.options.port, c.port) << shown;
    EXPECT_EQ(cl.options.printer, c.printer) << shown;
    EXPECT_EQ(cl.options.trace, c.trace) << shown;
    EXPECT_EQ(cl.error, c.error) << shown;
  }
}

TEST(CommandLine, BackupsAreKeptUnlessTurnedOff) {
  EXPECT_TRUE(parseCommandLine({}).options.backUp);
  EXPECT_FALSE(parseCommandLine({"--no-backup"}).options.backUp);
  // "sim" belongs to --port, so it does not count as a stray word and the switch after it still
  // takes effect.
  EXPECT_FALSE(parseCommandLine({"--port", "sim", "--no-backup"}).options.backUp);
}

}  // namespace
}  // namespace trp520
