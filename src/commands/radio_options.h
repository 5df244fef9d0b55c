// The options read and program share for a run nobody may be watching:
// how long the radio is called (--wait), the longest silence once it has
// answered (--timeout), and the serial trace (--trace FILE, as the
// program's own option). Each run of a port keeps its own (RadioSession).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command.h"
#include "platform/serial_trace.h"
#include "radiolink/link_port.h"
#include "shell/options.h"  // kTraceOption, the screens' own

namespace trp520::commands {

inline constexpr OptionInfo kTimeoutOption{
    "timeout", 0, "SECONDS", "longest silence of the radio once it has answered the call (default 10; 0: none)"};
inline constexpr OptionInfo kWaitOption{
    "wait", 0, "SECONDS", "how long the radio is called (default: for ever on a terminal, else 120; 0: for ever)"};

// The defaults: a real radio answers in milliseconds; a technician at a
// terminal ends a call with Ctrl+C, a script has nobody to do it.
constexpr std::chrono::milliseconds kDefaultSilence{10'000};
constexpr std::chrono::milliseconds kDefaultCallingUnattended{120'000};

// "10", "0.5", "120": seconds as a duration (rounded up to a millisecond).
// Nothing for anything else: a sign, an exponent, a comma, more than a
// week.
std::optional<std::chrono::milliseconds> parseSeconds(std::string_view text);

// "10 s", "0.5 s": a duration as the messages say it.
std::string secondsText(std::chrono::milliseconds d);

struct RadioRunOptions {
  LinkLimits limits;
  std::shared_ptr<SerialTrace> trace;  // with --trace
};

// The options of `args`; nothing, with the reason said and `status` set
// (2: a bad value or a trace file that cannot be written), when one is
// wrong.
std::optional<RadioRunOptions> radioRunOptions(const Arguments& args, CommandContext& ctx, const Command& cmd,
                                               int& status);

}  // namespace trp520::commands
