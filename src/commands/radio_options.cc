/*
 * Reads --wait, --timeout and --trace into the options of one run, and turns durations into text
 * for messages. radioRunOptions starts from the defaults, lets each option given replace its own,
 * and opens the trace last, so a bad number is refused before a trace file is opened. A wrong
 * value is reported on the error stream and gives nothing, with the exit status set.
 */
#include "commands/radio_options.h"

#include <ostream>

#include "platform/file_store.h"

namespace trp520::commands {

namespace {

constexpr long long kLongestMillis = 7LL * 24 * 3600 * 1000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::chrono::milliseconds> parseSeconds(std::string_view text) {
  // Read digit by digit, whatever the locale: "0.5" is half a second
  // everywhere.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  long long millis = 0;
  for (char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    // Kept in milliseconds from the start: "12" goes 1000, then 10 * 1000 + 2000 = 12000. The
    // limit is tested after each digit, so a long row of digits is refused long before the sum
    // could overflow.
    millis = millis * 10 + (c - '0') * 1000;
    if (millis > kLongestMillis) return std::nullopt;
  }
  // The scale goes 100, 10, 1 and then 0. "0.0001" adds nothing for three digits, then sets rest,
  // and gives 1 ms; rounding down would give 0, which the options take as no limit.
  long long scale = 100, rest = 0;
  for (char c : fraction) {
    if (!isDigit(c)) return std::nullopt;
    if (scale > 0) millis += (c - '0') * scale;
    else if (c != '0') rest = 1;  // below a millisecond: rounded up
    scale /= 10;
  }
  millis += rest;
  // The fraction can still pass the limit: "604800.5" gets through the loop over the whole seconds
  // and is stopped here.
  if (millis > kLongestMillis) return std::nullopt;
  return std::chrono::milliseconds(millis);
}

std::string secondsText(std::chrono::milliseconds d) {
  const long long ms = d.count();
  std::string text = std::to_string(ms / 1000);
  if (const long long part = ms % 1000; part != 0) {
    // Adding 1000 keeps the leading zeros: 50 ms becomes "1050", then "050", then "05", so 2050 ms
    // reads "2.05 s".
    std::string digits = std::to_string(1000 + part).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text + " s";
}

std::optional<RadioRunOptions> radioRunOptions(const Arguments& args, CommandContext& ctx, const Command& cmd,
                                               int& status) {
  RadioRunOptions o;
  o.limits.silence = kDefaultSilence;
  // Zero means no limit on the call.
  o.limits.calling = ctx.inIsTerminal ? std::chrono::milliseconds(0) : kDefaultCallingUnattended;
  for (const auto& [option, limit] :
       {std::pair{&kTimeoutOption, &o.limits.silence}, std::pair{&kWaitOption, &o.limits.calling}}) {
    const auto value = args.value(*option);
    if (!value) continue;
    const auto seconds = parseSeconds(*value);
    if (!seconds) {
      status = usageError(ctx, cmd, "option --" + std::string(option->longName) +
                                        " needs a number of seconds (such as 10 or 0.5), not " + *value);
      return std::nullopt;
    }
    *limit = *seconds;
  }
  if (const auto file = args.value(kTraceOption)) {
    // Known good before the radio is called, as the program's --trace.
    std::string why = "cannot write the trace file " + *file + ": the name cannot be used";
    const auto path = ctx.files.resolve(*file);
    if (path) {
      const std::u8string name = path->u8string();  // UTF-8 on every system
      o.trace = SerialTrace::open(std::string(name.begin(), name.end()), why);
    }
    if (!o.trace) {
      ctx.err << "trp520 " << cmd.name << ": " << why << "\n";
      status = kExitUsage;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace trp520::commands
