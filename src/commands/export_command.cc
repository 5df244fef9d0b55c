// trp520 export FILE [-o OUT] [--dialect br|en] [--all]: the channels as
// CSV, or the whole data set as text.
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "dataset/channel_table.h"
#include "dataset/field_model.h"
#include "dataset/text_form.h"

namespace trp520::commands {
namespace {

// Serves for a refused input and for a failed output alike; wrong options leave through usageError
// instead.
constexpr int kExitDataError = 1;

constexpr OptionInfo kOutput{"output", 'o', "OUT", "write to OUT (replaced whole) instead of standard output"};
constexpr OptionInfo kDialect{"dialect", 0, "br|en",
                              "br (the default): \";\" and decimal comma; en: \",\" and decimal point"};
constexpr OptionInfo kAll{"all", 0, "",
                          "the whole data set as text, one KEY = VALUE a line, instead of the channels as CSV"};
constexpr std::string_view kOperands[] = {"FILE"};
// Points at the same constants that runExport looks its options up by, so a new option needs its
// constant, an entry here and a lookup there.
constexpr CommandOption kOptions[] = {{&kOutput}, {&kDialect}, {&kAll}};

// Options are settled before the file is opened, so a usage error is reported even when the file
// is missing too. After that come the load, the note on channels left out, the text built whole in
// memory, and one of two outputs.
int runExport(const Arguments& args, CommandContext& ctx) {
  TableDialect dialect = TableDialect::Brazilian;
  // Without the option the Brazilian form stands. "br" passes both tests below and keeps that
  // default, "en" changes it, and anything else is refused, an upper-case "EN" included.
  if (const auto d = args.value(kDialect)) {
    if (*d == "en") {
      dialect = TableDialect::English;
    } else if (*d != "br") {
      return usageError(ctx, kExportCommand, "unknown dialect: " + *d + " (br or en)");
    }
  }
  // Looks at whether the option was given, not at its value: "--all --dialect br" is refused
  // although br is the default. An unknown dialect is reported first, since its test comes
  // earlier.
  if (args.has(kAll) && args.has(kDialect)) return usageError(ctx, kExportCommand, "--dialect is for the CSV table, not --all");
  const std::string& name = args.operands.front();
  // Loaded the default way, AsLoaded, so a file that names no configuration is refused here rather
  // than exported as 99 channels.
  const std::optional<DataSetState> data = loadDataSet(ctx, kExportCommand, name);
  if (!data) return kExitDataError;
  // Goes to the error output, so a table piped from standard output stays free of it, and it does
  // not alter the exit status. The last argument completes the sentence "ficam fora ...".
  noteChannelsLeftOut(ctx, kExportCommand, name, *data, args.has(kAll) ? "do texto" : "da tabela");
  const std::string table = args.has(kAll) ? writeTextForm(*data) : writeChannelTable(*data, dialect);
  // With -o nothing goes to standard output, and writeOutput has already said why when it fails,
  // so only the status is left to choose.
  if (const auto out = args.value(kOutput)) return writeOutput(ctx, kExportCommand, *out, table) ? kExitOk : kExitDataError;
  ctx.out << table;
  // Flushed before the test, because a full disk or closed pipe may show only once the buffer is
  // written out. Without it a table cut short could end with kExitOk. Part of the table may
  // already be out when the failure is found.
  ctx.out.flush();
  if (!ctx.out) {
    say(ctx, kExportCommand,
        std::string("saida padrao: ") + (args.has(kAll) ? "o texto nao pode ser escrito" : "a tabela nao pode ser escrita"));
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace

const Command kExportCommand{
    .name = "export",
    .summary = "write the channels of a data file as CSV, or all of it as text",
    .operands = kOperands,
    .details =
        "One header row, then one row per channel in use, with a column for every\n"
        "value the channel screen sets, in its words:\n"
        "  Canal;Freq RX;Freq TX;Modo CP RX;Codigo CP RX;Modo CP TX;Codigo CP TX;\n"
        "  Brst rev TX;Excl canal varr;TX D/O;TX H/CP;Des monitor Mic/FG;Alarme Externo\n"
        "Frequencies in MHz, with the screen's four decimals or, where four would read\n"
        "back on another reference of the synthesizer, in the figures that keep it on\n"
        "its own (450,07438); CP modes by their names (----, CP, CPD, CPDI, Ext+, Ext-,\n"
        "Ext+ com CP, ...), codes as three digits, options \"sim\" or \"nao\", and \"N/D\"\n"
        "where a field does not apply. UTF-8, CR LF line ends, RFC 4180 quoting.\n"
        "Channels in use beyond the configuration (from a file written with more\n"
        "channels) are left out, with a note on standard error: the radio never uses\n"
        "them. The radio-wide data and the comment stay in the data file; \"trp520\n"
        "import --base\" takes them from there.\n"
        "\n"
        "--all writes the whole data set instead, as text for git and scripts: one\n"
        "KEY = VALUE a line, the keys and values of \"trp520 get\", in a fixed order\n"
        "and in blocks (the radio, its configuration and control data; the radio\n"
        "parameters; each channel in use; the comment), UTF-8, LF line ends:\n"
        "  configuracao = 20 canais\n"
        "  temporizador_tx = 1.0 min\n"
        "  canal.7.freq_rx = 450.0125\n"
        "  comentario = \"Frota 2026\"\n"
        "so that a diff of two texts shows each changed field as one line. The date\n"
        "and time of the data file are left out: the text changes only with what the\n"
        "radio holds.\n"
        "\"trp520 import TEXT -o FILE\" reads it back.\n"
        "\n"
        "Exit status: 0 written; 1 the file cannot be read or is refused, or the\n"
        "output cannot be written (nothing is written then); 2 a usage error.\n",
    .options = kOptions,
    .run = runExport,
};

}  // namespace trp520::commands
