// The options of read and program for a programming station: several
// --port options (or --port all) and the radios' labels (--label with
// --first, or --labels FILE). Declared once, for both commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/radio_labels.h"

namespace trp520::commands {

inline constexpr OptionInfo kLabelOption{
    "label", 0, "TEXT", "name each radio TEXT, {n} its running number (\"VTR {n}\"; without {n}, at the end), on its row, lines and files"};
inline constexpr OptionInfo kFirstOption{"first", 0, "N", "the running number of --label's first radio (default 1)"};
inline constexpr OptionInfo kLabelsOption{"labels", 0, "FILE",
                                          "the radios' labels, one per line in order (blank and # lines skipped)"};

// The ports named by --port, in order, "all" as every serial port of the
// machine (--list-ports), none named twice; the machine's first port when
// none is given. Nothing, with the reason said and `status` set, when a
// port is named twice or "all" finds none.
std::optional<std::vector<std::string>> stationPorts(const Arguments& args, CommandContext& ctx, const Command& cmd,
                                                     int& status);

// The labels of --label/--first or --labels; none without either.
// Nothing, with the reason said and `status` set, for a bad --first, both
// options at once, or a --labels file that cannot be read or holds none.
std::optional<RadioLabels> radioLabels(const Arguments& args, CommandContext& ctx, const Command& cmd, int& status);

}  // namespace trp520::commands
