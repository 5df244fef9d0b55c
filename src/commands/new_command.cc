// trp520 new -o FILE --band uhf|vhf|ns --channels 2|8|20|99 [--remote]:
// the data set "E" starts for a new name, written as "G" saves it.
#include <algorithm>
#include <ostream>
#include <string>

#include "commands/command_table.h"
#include "commands/data_set_files.h"
#include "datamemory/data_file.h"
#include "dataset/new_data_set.h"
#include "platform/clock.h"
#include "platform/file_store.h"

namespace trp520::commands {
namespace {

// Turns one command line into a NewDataSetChoice, builds a data set from it and the clock, and
// puts the file on disk. The checks go from the words typed to the disk: band, configuration and
// remote end in a usage error, then an existing or unwritable name ends with status 1. The data
// set is built once they have all passed, so a refused command has made nothing. kNewCommand ties
// runNew and the options table to the command's name and help, and runNew passes it back for its
// messages.
constexpr int kExitDataError = 1;

constexpr OptionInfo kOutput{"output", 'o', "FILE", "the data file to make; a file of that name is never replaced"};
constexpr OptionInfo kBand{"band", 0, "uhf|vhf|ns",
                           "the radio type: UHF, VHF, or non-standard (the UHF control data, to be changed "
                           "with \"trp520 set\" before any channel)"};
constexpr OptionInfo kChannels{"channels", 0, "2|8|20|99", "the configuration: 2, 8, 20 or 99 channels"};
constexpr OptionInfo kRemote{"remote", 0, "", "a TR 520/510 remoto (20 or 99 channels)"};
// runNew dereferences the values of output, band and channels without testing them, so these three
// must stay marked true; remote is only asked for with has().
constexpr CommandOption kOptions[] = {{&kOutput, true}, {&kBand, true}, {&kChannels, true}, {&kRemote}};

int runNew(const Arguments& args, CommandContext& ctx) {
  std::string band = *args.value(kBand);
  // Only ASCII letters are folded, whatever the locale: "UHF" and "Uhf" both become "uhf", and
  // other bytes stay as typed. The usage error below shows the folded word.
  std::transform(band.begin(), band.end(), band.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const std::string channels = *args.value(kChannels);
  NewDataSetChoice choice;
  if (band == "uhf") {
    choice.type = RadioType::Uhf;
  } else if (band == "vhf") {
    choice.type = RadioType::Vhf;
  } else if (band == "ns") {
    choice.type = RadioType::NonStandard;
  } else {
    return usageError(ctx, kNewCommand, "unknown band: " + band + " (uhf, vhf or ns)");
  }
  // The text must match exactly, so "08" is no 8. Anything else becomes 0, which is left to
  // configurationOffered to turn into the usage error.
  choice.channels = channels == "2" ? 2 : channels == "8" ? 8 : channels == "20" ? 20 : channels == "99" ? 99 : 0;
  if (!configurationOffered(choice.channels))
    return usageError(ctx, kNewCommand, "unknown configuration: " + channels + " channels (2, 8, 20 or 99)");
  choice.remote = args.has(kRemote);
  // Comes after the configuration check, so "--channels 8 --remote" is told about the remote
  // radio, and "--channels 7 --remote" about the 7.
  if (choice.remote && !remoteConfiguration(choice.channels))
    return usageError(ctx, kNewCommand, "a remote radio has 20 or 99 channels, not " + channels);

  const std::string name = *args.value(kOutput);
  // "E" starts a new data set only for a name that is no file yet; a
  // command never writes over one it was not given to change.
  if (ctx.files.kind(name) == NameKind::File) {
    say(ctx, kNewCommand, name + ": ja existe (trp520 new nao substitui um arquivo: apagar antes ou dar outro nome)");
    return kExitDataError;
  }
  if (!canWriteOutput(ctx, kNewCommand, name)) return kExitDataError;
  const DataSetState d = startNewDataSet(choice, ctx.clock.date(), ctx.clock.time());
  // The stamp comes from d, not from a second look at the clock, which could have moved on.
  const std::string bytes = writeDataFile(d.mem, name, d.memoryDate, d.memoryTime);
  return writeOutput(ctx, kNewCommand, name, bytes) ? kExitOk : kExitDataError;
}

}  // namespace

const Command kNewCommand{
    .name = "new",
    .summary = "make a new data set, as \"E\" does for a new name",
    .operands = {},
    .details =
        "FILE gets the data set that \"E\" with the name of no file, the configuration\n"
        "menu and the radio type menu make: the defaults of the radio parameters, no\n"
        "channel, a blank comment, the control data of the band, the date and time\n"
        "of now. It is written as \"G\" saves, beside its name, and a file of that\n"
        "name is never replaced. \"ns\" is the non-standard radio type: the UHF\n"
        "control data, which \"trp520 set\" changes while no channel is in use\n"
        "(oscilador_referencia, pre_scaler, fi_receptor, multiplicador_vco).\n"
        "\"--remote\" makes the data set of the remote radio, TR 520/510 remoto.\n"
        "\n"
        "Exit status: 0 written; 1 FILE exists or cannot be written; 2 a usage error.\n",
    .options = kOptions,
    .run = runNew,
};

}  // namespace trp520::commands
