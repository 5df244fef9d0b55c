// trp520 diff A B: what differs between two data files, field by field.
#include <ostream>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "dataset/data_set_comparison.h"

namespace trp520::commands {
namespace {

// As diff(1): 0 the same, 1 different, 2 trouble.
constexpr int kExitDifferent = 1;
// Also the status when the differences cannot be written, not only when a file fails to load.
constexpr int kExitTrouble = 2;

// runDiff takes operands 0 and 1 without a check of its own, so it relies on both names listed
// here being given.
constexpr std::string_view kOperands[] = {"A", "B"};

int runDiff(const Arguments& args, CommandContext& ctx) {
  // Both files are loaded before either result is tested, so that one run gives the reason for
  // each when both fail.
  const std::optional<DataSetState> a = loadDataSet(ctx, kDiffCommand, args.operands[0]);
  const std::optional<DataSetState> b = loadDataSet(ctx, kDiffCommand, args.operands[1]);
  if (!a || !b) return kExitTrouble;
  const std::vector<Difference> differences = compareDataSets(*a, *b);
  for (const Difference& d : differences) ctx.out << differenceLine(d) << "\n";
  // Buffered output may fail only when flushed, so the flush comes before the stream is tested.
  // Otherwise a list cut short, on a full disk for instance, could end with status 1 as if
  // complete.
  ctx.out.flush();
  if (!ctx.out) {
    say(ctx, kDiffCommand, "saida padrao: as diferencas nao podem ser escritas");
    return kExitTrouble;
  }
  // The status follows the list alone: files whose bytes differ still give kExitOk when
  // compareDataSets finds nothing to report.
  return differences.empty() ? kExitOk : kExitDifferent;
}

}  // namespace

const Command kDiffCommand{
    .name = "diff",
    .summary = "compare two data files field by field",
    .operands = kOperands,
    .details =
        "Prints one line per difference from A to B, in the screens' words:\n"
        "  Bip tecla: sim -> nao\n"
        "  canal 12: Freq TX 455.0125 -> 455.0250\n"
        "  canal 40: CP RX CPD 023 -> nenhum\n"
        "  canal 7: em uso -> vazio\n"
        "  comentario: \"Base 1\" -> \"Base 2\"\n"
        "the radio and its control data first, then the radio parameters, the\n"
        "channels and the comment. Identical data sets print nothing. Only what\n"
        "means something to the radio counts: a field that does not apply (\"N/D\")\n"
        "in either file, the words of an unused channel and channels beyond the\n"
        "configuration are no difference. Both files are read as \"E\" reads them.\n"
        "\n"
        "Exit status (as diff): 0 the same; 1 different; 2 trouble (a file that\n"
        "cannot be read or is refused, a usage error).\n",
    .options = {},
    .run = runDiff,
};

}  // namespace trp520::commands
