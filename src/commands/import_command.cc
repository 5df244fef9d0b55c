// trp520 import IN.csv --base FILE -o OUT: a data file from a CSV table.
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "datamemory/data_file.h"
#include "dataset/channel_table.h"
#include "dataset/channel_table_input.h"
#include "platform/clock.h"

namespace trp520::commands {
namespace {

constexpr int kExitDataError = 1;

constexpr OptionInfo kBase{"base", 0, "FILE", "the data file whose radio-wide data and comment the new file takes"};
constexpr OptionInfo kOutput{"output", 'o', "OUT", "the data file to write (replaced whole, as \"G\" saves)"};
constexpr std::string_view kOperands[] = {"IN.csv"};
constexpr CommandOption kOptions[] = {{&kBase, true}, {&kOutput, true}};

int runImport(const Arguments& args, CommandContext& ctx) {
  const auto base = args.value(kBase);
  const auto out = args.value(kOutput);
  const std::string& in = args.operands.front();

  ChannelTableInput table;
  const bool read = readInput(ctx, kImportCommand, in, kMaxTableBytes + 1,
                              [&table](std::string_view piece) { return table.take(piece); });
  const std::optional<DataSetState> data = loadDataSet(ctx, kImportCommand, *base);
  if (!read || !data) return kExitDataError;
  ChannelTableRead r;
  if (!table.refusal().empty()) {
    r.errors = {table.refusal()};
    r.errorCount = 1;
  } else {
    r = readChannelTable(table.text(), *data);
  }
  const std::string shownName = in == "-" ? "entrada padrao" : in;
  for (const std::string& e : r.errors) say(ctx, kImportCommand, shownName + ": " + e);
  if (r.errorCount > r.errors.size())
    say(ctx, kImportCommand, shownName + ": mais " + std::to_string(r.errorCount - r.errors.size()) + " erros nao listados");
  if (r.errorCount > 0) {
    say(ctx, kImportCommand, *out + ": nao gravado (" + std::to_string(r.errorCount) +
                                 (r.errorCount == 1 ? " erro)" : " erros)"));
    return kExitDataError;
  }
  const std::string bytes = writeDataFile(r.image, *out, ctx.clock.date(), ctx.clock.time());
  return writeOutput(ctx, kImportCommand, *out, bytes) ? kExitOk : kExitDataError;
}

}  // namespace

const Command kImportCommand{
    .name = "import",
    .summary = "build a data file from a CSV table and a base data file",
    .operands = kOperands,
    .details =
        "OUT gets the radio-wide data and the comment of FILE and the channels of\n"
        "IN.csv, which replace all of FILE's channels (the columns of \"trp520\n"
        "export\", in any order; \";\" with decimal comma or \",\" with decimal point,\n"
        "told from the header row; \"-\" reads the table from standard input). Every\n"
        "value passes the channel screen's checks: bands and grids, the synthesizer's\n"
        "limits, each CP mode's codes, channels 1 to the configuration's count, and\n"
        "the options each channel can take; what does not apply to a channel is\n"
        "forced as the screen forces it, and an empty cell leaves a field as a new\n"
        "channel has it. Every problem of the table is told, one line each:\n"
        "  linha 5, coluna Freq TX: 455,0030 nao esta na grade de 6,25 kHz ...\n"
        "(the first 20, then how many more; control characters of the table shown\n"
        "escaped, as \\x1b or \\n), and then nothing is written. A table is read\n"
        "whole or not at all: one of more than 1 MiB or 10000 lines, or whose first\n"
        "line is not the header row, is refused in one line, and standard input is\n"
        "read no further. OUT is written as \"G\" saves, under the name given, with\n"
        "the date and time of now, replacing a file of that name only once the new\n"
        "one is complete.\n"
        "\n"
        "Exit status: 0 written; 1 a problem in the table or the base file, or OUT\n"
        "cannot be written (nothing is written then); 2 a usage error.\n",
    .options = kOptions,
    .run = runImport,
};

}  // namespace trp520::commands
