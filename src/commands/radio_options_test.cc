/*
 * Checks how seconds are read and written, and which limits a run gets with and without options.
 * The first test works on plain text; the second builds a command context over a temporary
 * directory, a fixed clock and string streams, so that it needs neither a radio nor a terminal.
 */
#include "commands/radio_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "commands/command_table.h"

#include "doubles/fixed_clock.h"
#include "platform/file_store.h"
#include "tests/support/temp_dir.h"

namespace trp520::commands {
namespace {

using std::chrono::milliseconds;

TEST(RadioOptions, SecondsAreDigitsWithAPointWhateverTheLocale) {
  struct Case {
    const char* text;
    // Empty when the text must be refused.
    std::optional<long long> ms;
  };
  const Case cases[] = {
      {"10", 10000},   {"0", 0},         {"0.5", 500},  {"2.25", 2250}, {".5", 500},
      {"0.0001", 1},   {"604800", 604800000},             // a week, the longest
      {"604801", {}},  {"0,5", {}},      {"5.", {}},    {"-1", {}},     {"+1", {}},
      {"1e3", {}},     {"10s", {}},      {"", {}},      {".", {}},      {"99999999999999999999", {}},
  };
  for (const auto& c : cases) {
    const auto got = parseSeconds(c.text);
    // An assertion, so that past this line both sides hold a value or neither does, and *c.ms is
    // read only when it is there.
    ASSERT_EQ(got.has_value(), c.ms.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(got->count(), *c.ms) << c.text;
    }
  }
  EXPECT_EQ(secondsText(milliseconds(120000)), "120 s");
  EXPECT_EQ(secondsText(milliseconds(500)), "0.5 s");
  // Zeros at the end of the fraction are dropped: 2250 ms is "2.25", not "2.250".
  EXPECT_EQ(secondsText(milliseconds(2250)), "2.25 s");
}

// A technician at a terminal ends a call with Ctrl+C; a script has nobody
// to, so its call ends after two minutes. A radio's silence ends a
// transfer after ten seconds either way.
TEST(RadioOptions, TheDefaultsHangOnWhetherSomeoneIsThere) {
  testing::TempDir dir;
  FileStore files(dir.path());
  FixedClock clock("12-22-2026", "14:30:05");
  std::ostringstream out, err;
  std::istringstream in;
  for (bool terminal : {true, false}) {
    CommandContext ctx{out, err, in, files, clock, false, nullptr};
    // The one thing that differs between the two rounds; the default for the call hangs on it
    // alone.
    ctx.inIsTerminal = terminal;
    const OptionInfo* table[] = {&kTimeoutOption, &kWaitOption, &kTraceOption};
    int status = 0;
    const auto o = radioRunOptions(parseArguments({}, table), ctx, kReadCommand, status);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->limits.silence, milliseconds(10000));
    EXPECT_EQ(o->limits.calling, terminal ? milliseconds(0) : milliseconds(120000));
    EXPECT_FALSE(o->trace);
    // In the unattended round an explicit 0 must replace the 120 s default and not be taken for a
    // missing option. The two options get different values, so limits stored the wrong way round
    // would fail the checks below.
    const auto set = radioRunOptions(parseArguments({"--wait", "0", "--timeout", "3"}, table), ctx, kReadCommand, status);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->limits.calling, milliseconds(0));
    EXPECT_EQ(set->limits.silence, milliseconds(3000));
  }
}

}  // namespace
}  // namespace trp520::commands
