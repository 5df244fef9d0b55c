// trp520 import IN [--base FILE] -o OUT: a data file from a data set's
// text (trp520 export --all), or from a CSV table over a base data file.
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "commands/terminal_text.h"
#include "datamemory/data_file.h"
#include "dataset/bounded_input.h"
#include "dataset/channel_table.h"
#include "dataset/channel_table_input.h"
#include "dataset/text_form.h"
#include "platform/clock.h"

namespace trp520::commands {
namespace {

constexpr int kExitDataError = 1;

// A data set's text is read whole or not at all, like a table: one of 99
// channels is some 1300 lines and 40 kB.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
// A second limit beside the bytes: 10000 very short lines fit well within 1 MiB.
constexpr std::size_t kMaxTextLines = 10000;

constexpr OptionInfo kBase{"base", 0, "FILE",
                           "IN is a CSV table: the data file whose radio-wide data, comment (and, for a table "
                           "of some columns, other channels and fields) the new file takes"};
constexpr OptionInfo kOutput{"output", 'o', "OUT", "the data file to write (replaced whole, as \"G\" saves)"};
constexpr std::string_view kOperands[] = {"IN"};
// Both importers dereference args.value(kOutput) without a check, so -o must have been seen to
// before they run.
constexpr CommandOption kOptions[] = {{&kBase}, {&kOutput, true}};

// For messages only; reading still gets the operand as typed, "-" included.
std::string shownName(const std::string& in) { return in == "-" ? "entrada padrao" : in; }

// The problems of what was read, one line each, then that OUT is not
// written; kExitDataError.
int refuse(CommandContext& ctx, const std::string& in, const std::string& out, const std::vector<std::string>& errors,
           std::size_t count) {
  for (const std::string& e : errors) say(ctx, kImportCommand, shownName(in) + ": " + e);
  // errors may hold fewer lines than count, which is the full number found: with 20 listed of 25,
  // this line tells of 5 more and the last one gives 25.
  if (count > errors.size())
    say(ctx, kImportCommand, shownName(in) + ": mais " + std::to_string(count - errors.size()) + " erros nao listados");
  say(ctx, kImportCommand, out + ": nao gravado (" + std::to_string(count) + (count == 1 ? " erro)" : " erros)"));
  return kExitDataError;
}

// The first line that holds anything.
std::string_view firstLine(std::string_view text) {
  // Either character ends a line, so a CR LF gives an extra empty line, which is passed over like
  // any blank one. With "\r\n  \nCanal;..." the loop drops two empty lines and one of blanks, then
  // returns the header. Text without a further line end is returned as it is, even if blank or
  // empty, and that ends the loop.
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos || end == std::string_view::npos) return line;
    text.remove_prefix(end + 1);
  }
}

// The way with --base: the table is read and checked against the base data set, and the resulting
// image is written to OUT. Every return before writeOutput leaves OUT as it was. runImport calls
// this only when --base is present, which is what makes the dereference of its value valid.
int importTable(const Arguments& args, CommandContext& ctx) {
  const std::string base = *args.value(kBase);
  const std::string out = *args.value(kOutput);
  const std::string& in = args.operands.front();
  ChannelTableInput table;
  // One byte more than a table may have, so that input past the limit can be told from input that
  // just fills it.
  const bool read = readInput(ctx, kImportCommand, in, kMaxTableBytes + 1,
                              [&table](std::string_view piece) { return table.take(piece); });
  // The base is loaded even when IN could not be read; the two results are tested together
  // afterwards, so one run can tell of trouble with either file.
  const std::optional<DataSetState> data = loadDataSet(ctx, kImportCommand, base);
  if (!read || !data) return kExitDataError;
  // A refusal is a single problem and comes before any look at the text, which may have been cut
  // short.
  if (!table.refusal().empty()) return refuse(ctx, in, out, {table.refusal()}, 1);
  // The text of a data set is read without a base.
  const std::string_view first = firstLine(table.text());
  // Both tests are needed: a first line that passes as a table's header is taken as one even if it
  // holds "=", and a line that is neither goes on to readChannelTable for its errors to be told.
  if (!headerDialect(first) && first.find('=') != std::string_view::npos)
    return usageError(ctx, kImportCommand,
                      terminalText(shownName(in)) + " is the text of a data set (trp520 export --all): import it without --base");
  const ChannelTableRead r = readChannelTable(table.text(), *data);
  // Decided by errorCount, the full number, and not by the lines listed. One error is enough to
  // keep the whole table from being written.
  if (r.errorCount > 0) return refuse(ctx, in, out, r.errors, r.errorCount);
  // The file's bytes are complete in memory before OUT is touched. OUT's name goes into
  // writeDataFile as well, along with the clock's date and time.
  const std::string bytes = writeDataFile(r.image, out, ctx.clock.date(), ctx.clock.time());
  return writeOutput(ctx, kImportCommand, out, bytes) ? kExitOk : kExitDataError;
}

// The way without --base: the text alone makes the data set. The steps follow importTable's order,
// from limits to kind of input to contents to writing, and here too OUT is touched last.
int importText(const Arguments& args, CommandContext& ctx) {
  const std::string out = *args.value(kOutput);
  const std::string& in = args.operands.front();
  BoundedInput input({kMaxTextBytes, kMaxTextLines,
                      "mais de 1 MiB: nao e o texto de um data set (um de 99 canais tem uns 40 kB)",
                      "mais de " + std::to_string(kMaxTextLines) +
                          " linhas: nao e o texto de um data set (um de 99 canais tem umas 1300)"});
  // The callback passes back what take() answers, which lets the input stop the reading once it
  // has refused; the refusal itself is told below.
  if (!readInput(ctx, kImportCommand, in, kMaxTextBytes + 1, [&input](std::string_view p) { return input.take(p); }))
    return kExitDataError;
  if (!input.refusal().empty()) return refuse(ctx, in, out, {input.refusal()}, 1);
  // The counterpart of importTable's test: a CSV header here means --base was forgotten. Caught
  // before readTextForm, it gives one usage error in place of a complaint for each line of the
  // table.
  if (headerDialect(firstLine(input.text())))
    return usageError(ctx, kImportCommand,
                      terminalText(shownName(in)) +
                          " is a CSV table of channels: it needs --base FILE (the data file that holds the rest of the "
                          "data set; trp520 new makes a new one)");
  // The clock's date and time are passed in for the new data set the text is laid over; they are
  // read again when the file is written.
  const TextFormRead r = readTextForm(input.text(), ctx.clock.date(), ctx.clock.time());
  if (r.errorCount > 0) return refuse(ctx, in, out, r.errors, r.errorCount);
  // The dividers are remarked on only if the text changed the control data. These are notes: the
  // import goes on and the exit status stays the same.
  if (r.controlDataChanged) noteDividerChecks(ctx, kImportCommand, shownName(in), r.dividers);
  const std::string bytes = writeDataFile(r.data.mem, out, ctx.clock.date(), ctx.clock.time());
  return writeOutput(ctx, kImportCommand, out, bytes) ? kExitOk : kExitDataError;
}

// Only the option chooses the way, not the contents of IN; each importer then checks that IN is of
// its kind.
int runImport(const Arguments& args, CommandContext& ctx) {
  return args.has(kBase) ? importTable(args, ctx) : importText(args, ctx);
}

}  // namespace

const Command kImportCommand{
    .name = "import",
    .summary = "build a data file from a data set's text, or from a CSV table and a base",
    .operands = kOperands,
    .details =
        "Without --base, IN is the text of a whole data set (\"trp520 export --all\"):\n"
        "OUT gets a new data set of its radio and configuration, as \"trp520 new\" makes\n"
        "it, with every other line's value set as \"trp520 set\" sets it, through the\n"
        "screens' checks. Lines may come in any order; blank lines and lines that\n"
        "start with \"#\" are passed over; a key left out keeps the new data set's\n"
        "value, and only \"configuracao\" must be there. The text of a data set read\n"
        "back gives a data file whose every meaningful word is the original's.\n"
        "\n"
        "With --base FILE, IN is a CSV table of channels (the columns of \"trp520\n"
        "export\", in any order, only \"Canal\" required; \";\" with decimal comma or\n"
        "\",\" with decimal point, told from the header row). OUT gets the radio-wide\n"
        "data and the comment of FILE and the channels of the table. A table of\n"
        "every column replaces all of FILE's channels; a table of only some columns\n"
        "changes the channels it lists, keeping FILE's other channels and, in those\n"
        "it lists, the fields of the columns it lacks (and of its empty cells). Every\n"
        "value passes the channel screen's checks: bands and grids, the synthesizer's\n"
        "limits, each CP mode's codes, channels 1 to the configuration's count, and\n"
        "the options each channel can take; what does not apply to a channel is\n"
        "forced as the screen forces it.\n"
        "\n"
        "Either way every problem is told, one line each, with its line:\n"
        "  linha 12: canal.7.freq_rx = 450.003: nao esta na grade de 6.25 kHz ...\n"
        "  linha 5, coluna Freq TX: 455,0030 nao esta na grade de 6,25 kHz ...\n"
        "(the first 20, then how many more; control characters shown escaped, as\n"
        "\\x1b or \\n), and then nothing is written. \"-\" reads IN from standard input.\n"
        "IN is read whole or not at all: past 1 MiB or 10000 lines (or, for a table,\n"
        "a first line that is not the header row) it is refused in one line, and\n"
        "standard input is read no further. OUT is written as \"G\" saves, under the\n"
        "name given, with the date and time of now, replacing a file of that name\n"
        "only once the new one is complete.\n"
        "\n"
        "Exit status: 0 written; 1 a problem in IN or the base file, or OUT cannot\n"
        "be written (nothing is written then); 2 a usage error, or a CSV table\n"
        "without --base.\n",
    .options = kOptions,
    .run = runImport,
};

}  // namespace trp520::commands
