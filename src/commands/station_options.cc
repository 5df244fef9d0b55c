/*
 * Turns the port and label options of a command into the list of ports to open and the names for
 * the radios. Both functions work alike: a value on success, with `status` left as it was; on a
 * refusal the message goes out first, then `status` is set and nothing is returned, so a caller
 * looks at the result before `status`. Wrong usage goes through usageError, while what the machine
 * or a file lacks gets an exit status of its own.
 */
#include "commands/station_options.h"

#include <algorithm>
#include <charconv>

#include "commands/data_set_files.h"
#include "commands/radio_session.h"
#include "platform/serial_devices.h"
#include "platform/serial_ports.h"
#include "shell/options.h"

namespace trp520::commands {

namespace {

// A --labels file is a list a person typed: a megabyte is far beyond any.
constexpr std::size_t kLabelsFileLimit = 1 << 20;

}  // namespace

std::optional<std::vector<std::string>> stationPorts(const Arguments& args, CommandContext& ctx, const Command& cmd,
                                                     int& status) {
  std::vector<std::string> ports;
  for (const std::string& p : args.values(kPortOption)) {
    if (p == "all") {
      // Ports already in the list are passed over without a word here, so "--port X --port all"
      // gives X first and then the others. The other way round, "--port all --port X", ends in the
      // refusal below if X was found.
      for (const auto& d : listSerialDevices())
        if (std::find(ports.begin(), ports.end(), d.path) == ports.end()) ports.push_back(d.path);
      continue;
    }
    if (std::find(ports.begin(), ports.end(), p) != ports.end()) {
      status = usageError(ctx, cmd, "the port " + p + " is named twice");
      return std::nullopt;
    }
    ports.push_back(p);
  }
  // Looks at the options and not at `ports`: an "all" that found nothing must reach the message
  // below and not turn into the default port.
  if (args.values(kPortOption).empty()) ports.push_back(defaultSerialPort());
  if (ports.empty()) {
    ctx.err << "trp520 " << cmd.name << ": --port all: no serial port found (trp520 --list-ports)\n";
    status = kExitNoPort;
    return std::nullopt;
  }
  return ports;
}

std::optional<RadioLabels> radioLabels(const Arguments& args, CommandContext& ctx, const Command& cmd, int& status) {
  const auto pattern = args.value(kLabelOption);
  const auto first = args.value(kFirstOption);
  const auto file = args.value(kLabelsOption);
  if (pattern && file) {
    status = usageError(ctx, cmd, "--label and --labels cannot go together");
    return std::nullopt;
  }
  if (first && !pattern) {
    status = usageError(ctx, cmd, "--first goes with --label");
    return std::nullopt;
  }
  // Stays 1 when --first is not given.
  long number = 1;
  if (first) {
    const char* end = first->data() + first->size();
    const auto [ptr, ec] = std::from_chars(first->data(), end, number);
    // `ptr != end` refuses a number with something after it, such as "12x", which from_chars alone
    // would take as 12. `ec` covers an empty text and one too large for a long.
    if (ec != std::errc() || ptr != end || number < 0 || number > 999'999'999) {
      status = usageError(ctx, cmd, "option --first needs a number from 0 to 999999999, not " + *first);
      return std::nullopt;
    }
  }
  if (pattern) {
    if (pattern->empty()) {
      status = usageError(ctx, cmd, "option --label needs a text");
      return std::nullopt;
    }
    if (holdsControlCharacter(*pattern)) {
      status = usageError(ctx, cmd, "option --label: the text holds a control character (a tab, an escape)");
      return std::nullopt;
    }
    return RadioLabels::numbered(*pattern, number);
  }
  // With no option at all the empty RadioLabels is a success, unlike the std::nullopt of a
  // refusal.
  if (!file) return RadioLabels{};
  std::string text;
  if (!readInput(ctx, cmd, *file, kLabelsFileLimit, [&](std::string_view piece) {
        text.append(piece);
        return true;
      })) {
    status = kExitFailed;
    return std::nullopt;
  }
  auto labels = labelsOfText(text);
  if (labels.empty()) {
    ctx.err << "trp520 " << cmd.name << ": " << *file << ": no label in it (one per line; blank and # lines are skipped)\n";
    status = kExitFailed;
    return std::nullopt;
  }
  // Said by its line, not shown: the label itself would put the control
  // character on the terminal.
  if (const std::size_t line = lineWithControlCharacter(text); line != 0) {
    ctx.err << "trp520 " << cmd.name << ": " << *file << ": the label on line " << line
            << " holds a control character (a tab, an escape); a label is plain text, one per line\n";
    status = kExitFailed;
    return std::nullopt;
  }
  return RadioLabels::listed(std::move(labels));
}

}  // namespace trp520::commands
