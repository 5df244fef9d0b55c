// trp520 export FILE [-o OUT.csv] [--dialect br|en]: the channels as CSV.
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "dataset/channel_table.h"
#include "dataset/field_model.h"

namespace trp520::commands {
namespace {

constexpr int kExitDataError = 1;

constexpr OptionInfo kOutput{"output", 'o', "OUT.csv",
                             "write the table to OUT.csv (replaced whole) instead of standard output"};
constexpr OptionInfo kDialect{"dialect", 0, "br|en",
                              "br (the default): \";\" and decimal comma; en: \",\" and decimal point"};
constexpr std::string_view kOperands[] = {"FILE"};
constexpr CommandOption kOptions[] = {{&kOutput}, {&kDialect}};

std::string channelList(const std::vector<int>& channels) {
  std::string list;
  for (int k : channels) list += (list.empty() ? "" : ", ") + std::to_string(k);
  return list;
}

int runExport(const Arguments& args, CommandContext& ctx) {
  TableDialect dialect = TableDialect::Brazilian;
  if (const auto d = args.value(kDialect)) {
    if (*d == "en") {
      dialect = TableDialect::English;
    } else if (*d != "br") {
      return usageError(ctx, kExportCommand, "unknown dialect: " + *d + " (br or en)");
    }
  }
  const std::string& name = args.operands.front();
  const std::optional<DataSetState> data = loadDataSet(ctx, kExportCommand, name);
  if (!data) return kExitDataError;
  const std::vector<int> beyond = channelsBeyondConfiguration(*data);
  if (!beyond.empty())
    say(ctx, kExportCommand,
        name + ": canais " + channelList(beyond) + " alem da configuracao de " + std::to_string(data->channelCount) +
            " canais ficam fora da tabela");
  const std::string table = writeChannelTable(*data, dialect);
  if (const auto out = args.value(kOutput)) return writeOutput(ctx, kExportCommand, *out, table) ? kExitOk : kExitDataError;
  ctx.out << table;
  ctx.out.flush();
  if (!ctx.out) {
    say(ctx, kExportCommand, "saida padrao: a tabela nao pode ser escrita");
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace

const Command kExportCommand{
    .name = "export",
    .summary = "write the channels of a data file as CSV for a spreadsheet",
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
        "import\" takes them from there.\n"
        "\n"
        "Exit status: 0 written; 1 the file cannot be read or is refused, or the\n"
        "table cannot be written (nothing is written then); 2 a usage error.\n",
    .options = kOptions,
    .run = runExport,
};

}  // namespace trp520::commands
