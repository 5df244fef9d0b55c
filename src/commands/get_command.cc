// trp520 get FILE [KEY...]: fields of a data file, one "KEY = VALUE" a line.
#include <ostream>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "dataset/data_set_keys.h"
#include "dataset/field_model.h"

namespace trp520::commands {
namespace {

constexpr int kExitDataError = 1;
// The size at which gathered lines go to the stream.
constexpr std::size_t kPieceBytes = 4096;

constexpr std::string_view kOperands[] = {"FILE", "KEY..."};

// Gathers the fields to print first and writes afterwards, so a wrong key is found before anything
// reaches ctx.out. FILE is taken with front() unchecked: the command table must let no call
// through without it.
int runGet(const Arguments& args, CommandContext& ctx) {
  const std::string& name = args.operands.front();
  const std::optional<DataSetState> data = loadDataSet(ctx, kGetCommand, name);
  if (!data) return kExitDataError;
  std::vector<DataField> fields;
  // FILE alone means the whole data set; only then are the channels left out of the listing noted.
  if (args.operands.size() == 1) {
    fields = fieldsOf(*data);
    noteChannelsLeftOut(ctx, kGetCommand, name, *data, "(o radio nao os usa)");
  } else {
    // An unknown key does not stop the loop: each bad key gets its own message in one run, and
    // known keeps the failure until the end.
    bool known = true;
    for (std::size_t i = 1; i < args.operands.size(); ++i) {
      const std::string& key = args.operands[i];
      const KeyLookup found = lookUpKey(*data, key);
      if (found.outcome == KeyLookup::Outcome::Field) {
        // Fields are collected in the order the keys were given, and a key given twice is
        // collected twice.
        fields.push_back(found.field);
      } else if (found.outcome == KeyLookup::Outcome::Channel) {
        // A key that names a channel stands for a field of that channel for each entry of
        // channelValueFields().
        for (ChannelField f : channelValueFields()) fields.emplace_back(ChannelFieldOf{found.channel, f});
      } else {
        say(ctx, kGetCommand, name + ": " + key + ": " + keyProblem(*data, key, found));
        known = false;
      }
    }
    if (!known) return kExitDataError;
  }
  // The lines handed to the stream some kilobytes at a time: few writes,
  // and no more memory touched than one piece.
  std::string piece;
  // A piece is written once it reaches 4096 bytes, so it passes that size by less than its last
  // line. Twice the size leaves room for that line without growing the buffer.
  piece.reserve(2 * kPieceBytes);
  KeyLines lines(*data);
  for (const DataField& f : fields) {
    lines.append(piece, f);
    piece += '\n';
    if (piece.size() >= kPieceBytes) {
      ctx.out << piece;
      piece.clear();
    }
  }
  ctx.out << piece;
  // Flushed before the stream is tested: a full disk or a closed pipe may show only when the
  // buffered text is really written, and the exit status must tell of it.
  ctx.out.flush();
  if (!ctx.out) {
    say(ctx, kGetCommand, "saida padrao: os campos nao podem ser escritos");
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace

// One optional operand of the two leaves FILE required, which runGet counts on; the repeating last
// one lets several KEYs follow.
const Command kGetCommand{
    .name = "get",
    .summary = "print fields of a data file, one KEY = VALUE a line",
    .operands = kOperands,
    .optionalOperands = 1,
    .lastOperandRepeats = true,
    .details =
        "Without KEY, every field the screens show for the data set, in their order:\n"
        "the date and time, the radio and its control data, the radio parameters, the\n"
        "fields of each channel in use and the comment; with KEYs, those fields only\n"
        "(\"canal.7\" for all the fields of channel 7).\n"
        "Values in the screens' words, \"N/D\" for a field that does not apply:\n"
        "  temporizador_tx = 1.0 min\n"
        "  tecla_opcao_1 = varredura\n"
        "  canal.7.freq_rx = 450.0125\n"
        "  canal.7.modo_cp_rx = Ext+ com CP\n"
        "  canal.7.brst_rev_tx = N/D\n"
        "  comentario = \"Frota 2026\"\n"
        "A frequency has the screen's four decimals, or the figures that keep it on\n"
        "its reference of the synthesizer (450.07438), so that \"trp520 set\" of the\n"
        "value stores the same words. The keys are listed in the manual page (FIELDS)\n"
        "and in the user guide (docs/spreadsheets-and-scripts.md, \"Data sets from\n"
        "scripts\"); an unknown key is an error that names the nearest ones.\n"
        "\n"
        "Exit status: 0 printed; 1 the file cannot be read or is refused, or a key\n"
        "is unknown (nothing is printed then); 2 a usage error.\n",
    .options = {},
    .run = runGet,
};

}  // namespace trp520::commands
