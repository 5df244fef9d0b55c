// trp520 import IN.csv --base FILE -o OUT: a data file from a CSV table.
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "datamemory/data_file.h"
#include "editor/channel_table.h"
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

  const std::optional<std::string> table = readInput(ctx, kImportCommand, in);
  const std::optional<DataSetState> data = loadDataSet(ctx, kImportCommand, *base);
  if (!table || !data) return kExitDataError;
  const ChannelTableRead r = readChannelTable(*table, *data);
  const std::string shownName = in == "-" ? "entrada padrao" : in;
  for (const std::string& e : r.errors) say(ctx, kImportCommand, shownName + ": " + e);
  if (!r.errors.empty()) {
    say(ctx, kImportCommand, *out + ": nao gravado (" + std::to_string(r.errors.size()) +
                                 (r.errors.size() == 1 ? " erro)" : " erros)"));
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
        "and then nothing is written. OUT is written as \"G\" saves, under the name\n"
        "given, with the date and time of now, replacing a file of that name only\n"
        "once the new one is complete.\n"
        "\n"
        "Exit status: 0 written; 1 a problem in the table or the base file, or OUT\n"
        "cannot be written (nothing is written then); 2 a usage error.\n",
    .options = kOptions,
    .run = runImport,
};

}  // namespace trp520::commands
