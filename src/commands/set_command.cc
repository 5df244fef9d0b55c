// trp520 set FILE KEY=VALUE... [-o OUT]: fields of a data file changed as
// the screens change them.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "datamemory/data_file.h"
#include "dataset/data_set_keys.h"
#include "dataset/field_changes.h"
#include "platform/clock.h"

namespace trp520::commands {
namespace {

// Splits the operands after the first into key and value pairs, loads the data set, looks up a
// field for each key and hands the resulting changes to applyChanges in one call. Problems from
// the lookup and refusals from the application gather in one list, and a single entry there ends
// the run with nothing written. Otherwise the memory is compared with a copy taken before the
// changes, to decide whether there is a file to write.
constexpr int kExitDataError = 1;

constexpr OptionInfo kOutput{"output", 'o', "OUT", "write the changed data set to OUT instead of FILE (replaced whole)"};
constexpr std::string_view kOperands[] = {"FILE", "KEY=VALUE..."};
constexpr CommandOption kOptions[] = {{&kOutput}};

int runSet(const Arguments& args, CommandContext& ctx) {
  const std::string& name = args.operands.front();
  // Without -o the output is FILE itself, so the changed data set replaces the one that was read.
  const std::string out = args.value(kOutput).value_or(name);
  struct Given {
    std::string key, value;
  };
  // Filled completely before a pointer into it is taken: `problems` and `from` keep the addresses
  // of its elements, which a later push_back could invalidate.
  std::vector<Given> given;
  for (std::size_t i = 1; i < args.operands.size(); ++i) {
    const std::string& word = args.operands[i];
    // Only the first '=' splits the word: "a=b=c" is key "a" with value "b=c", and "a=" is an
    // empty value. "=c" has no key and is refused.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
      return usageError(ctx, kSetCommand, "not KEY=VALUE: " + word);
    given.push_back({word.substr(0, equals), word.substr(equals + 1)});
  }
  std::optional<DataSetState> data = loadDataSet(ctx, kSetCommand, name);
  if (!data) return kExitDataError;

  // Every problem, told in the order of the words given.
  std::vector<std::pair<const Given*, std::string>> problems;
  auto problem = [&](const Given& g, const std::string& why) { problems.emplace_back(&g, why); };
  std::vector<FieldChange> changes;
  // Grows in step with `changes`, because a refusal gives only the index of its change. With an
  // unknown key first and a good one second, the good one is change 0 but word 1.
  std::vector<const Given*> from;
  std::map<std::string, bool> seen;
  for (const Given& g : given) {
    const KeyLookup found = lookUpKey(*data, g.key);
    if (found.outcome != KeyLookup::Outcome::Field) {
      problem(g, keyProblem(*data, g.key, found));
    } else if (!seen.emplace(g.key, true).second) {
      problem(g, "chave repetida");
    } else {
      changes.push_back({found.field, g.value});
      from.push_back(&g);
    }
  }
  const DataMemory before = data->mem;
  // Runs even when a key has already failed, so that refused values are told in the same run; the
  // altered memory is then simply dropped.
  const ChangesMade made = applyChanges(*data, changes);
  for (const ChangeRefusal& r : made.refusals) problem(*from[r.change], r.reason);
  if (!problems.empty()) {
    // Refusals were appended after the lookup problems, so the list is not yet in word order. The
    // pointers all lead into `given`, so comparing them compares positions, and the stable sort
    // keeps several reasons for one word in the order they were found.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [g, why] : problems) say(ctx, kSetCommand, name + ": " + g->key + "=" + g->value + ": " + why);
    const std::size_t n = problems.size();
    say(ctx, kSetCommand, out + ": nao gravado (" + std::to_string(n) + (n == 1 ? " erro)" : " erros)"));
    return kExitDataError;
  }
  if (made.controlDataChanged) noteDividerChecks(ctx, kSetCommand, name, made.dividers);
  // Nothing to write when nothing changed in the file itself.
  if (data->mem == before && !args.has(kOutput)) return kExitOk;
  // With the memory unchanged this is reached only when -o was given: OUT is written even then.
  const std::string bytes = writeDataFile(data->mem, out, ctx.clock.date(), ctx.clock.time());
  return writeOutput(ctx, kSetCommand, out, bytes) ? kExitOk : kExitDataError;
}

}  // namespace

const Command kSetCommand{
    .name = "set",
    .summary = "change fields of a data file, with the screens' checks",
    .operands = kOperands,
    .lastOperandRepeats = true,
    .details =
        "Each KEY=VALUE (the keys and values of \"trp520 get\") is changed as the\n"
        "screens change the field: with their checks (the band and the grids of the\n"
        "synthesizer, the codes of each CP mode, the option keys that may go\n"
        "together, the priority channels of the configuration, the steps of the\n"
        "timers, the characters the radio has) and their consequences (what does\n"
        "not apply then is forced as the screen forces it, a new CP mode clears the\n"
        "code, a channel not in use is put in use by its canal.K.freq_rx). The\n"
        "changes are made in the order of the screens' fields, whatever their order\n"
        "here; the two option keys, and the two priority channels, are checked as a\n"
        "pair when both are given:\n"
        "  trp520 set FROTA.DAT temporizador_tx=2.0 canal.7.freq_tx=455.0250\n"
        "  trp520 set FROTA.DAT 'tecla_opcao_1=exclusao de canal' tecla_opcao_2=varredura\n"
        "A value a field already shows changes nothing (\"N/D\" for one that does not\n"
        "apply). The date and time, the radio and its configuration are those of\n"
        "the data set; the control data change only while no channel is in use.\n"
        "Every refused value is told with its key and the reason, one line each,\n"
        "and then nothing is written. Otherwise FILE (or OUT) is written as \"G\"\n"
        "saves, with the date and time of now; FILE is left as it is when nothing\n"
        "in it changed.\n"
        "\n"
        "Exit status: 0 done; 1 a key or value refused, or FILE cannot be read or\n"
        "is refused, or the output cannot be written (nothing is written then); 2 a\n"
        "usage error.\n",
    .options = kOptions,
    .run = runSet,
};

}  // namespace trp520::commands
