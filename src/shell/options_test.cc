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
    std::string port, printer, trace, error;
  };
  const std::string needsPort = "option --port needs a value";
  const Case cases[] = {
      {{}, Action::Run, "/dev/ttyS0", "", "", ""},
      {{"--port", "/dev/ttyUSB0"}, Action::Run, "/dev/ttyUSB0", "", "", ""},
      {{"--port=sim"}, Action::Run, "sim", "", "", ""},
      {{"--printer", "lp:oficina", "--trace=t.log"}, Action::Run, "/dev/ttyS0", "lp:oficina", "t.log", ""},
      {{"--port", "a", "--port", "b"}, Action::Run, "b", "", "", ""},  // the last one counts
      {{"--printer=a=b"}, Action::Run, "/dev/ttyS0", "a=b", "", ""},   // split at the first "="
      {{"--help"}, Action::Help, "/dev/ttyS0", "", "", ""},
      {{"-h"}, Action::Help, "/dev/ttyS0", "", "", ""},
      {{"--version"}, Action::Version, "/dev/ttyS0", "", "", ""},
      {{"--list-ports"}, Action::ListPorts, "/dev/ttyS0", "", "", ""},
      {{"--port"}, Action::Error, "/dev/ttyS0", "", "", needsPort},
      {{"--port="}, Action::Error, "", "", "", needsPort},
      {{"--trace", ""}, Action::Error, "/dev/ttyS0", "", "", "option --trace needs a value"},
      {{"--bogus", "--help"}, Action::Error, "/dev/ttyS0", "", "", "unknown option: --bogus"},
      {{"--help=now"}, Action::Error, "/dev/ttyS0", "", "", "unknown option: --help=now"},
      {{"sim"}, Action::Error, "/dev/ttyS0", "", "", "unknown option: sim"},
      {{"--no-backup=yes"}, Action::Error, "/dev/ttyS0", "", "", "unknown option: --no-backup=yes"},
  };
  for (const auto& c : cases) {
    std::string shown;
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
  EXPECT_FALSE(parseCommandLine({"--port", "sim", "--no-backup"}).options.backUp);
}

}  // namespace
}  // namespace trp520
