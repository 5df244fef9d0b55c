// Data files for the commands, read as the load of "E" reads them (a
// regular file only, the same data file reader, the same refusals of an
// incompatible radio variant and of unusable control data) and written as
// "G" writes them (beside the target, then renamed over it). What goes
// wrong is said on the error output in one line, "trp520 CMD: NAME: ...",
// with the error line of the screens and a command's words.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "datamemory/data_memory.h"
#include "dataset/data_set.h"
#include "synth/synthesizer.h"

namespace trp520::commands {

// How a command takes the words of a data file.
enum class FileWords {
  // As "E" loads them: a file that names no configuration is refused (the
  // screens would ask for one), and word 3 takes the remote radio's rule.
  AsLoaded,
  // Exactly as the file holds them, as a radio gave them to a backup or
  // to trp520 read: a file that names no configuration is taken as a data
  // set of 99 channels (no field is then forced for a smaller one), and
  // said so.
  AsRead,
};

// The data file `name` as an accepted data set (its date and time in
// memoryDate and memoryTime). Nothing, with the reason said, when it
// cannot be read, names no configuration (AsLoaded) or is refused.
std::optional<DataSetState> loadDataSet(CommandContext& ctx, const Command& cmd, const std::string& name,
                                        FileWords words = FileWords::AsLoaded);

// A data file as its reader gives it, before any check of what it holds.
struct RawDataFile {
  DataMemory image;  // emptied, then the file's words
  std::string date, time;
  std::vector<int> records;
};
std::optional<RawDataFile> readRawDataFile(CommandContext& ctx, const Command& cmd, const std::string& name);

// The bytes of a file (standard input for "-"), given to `take` a piece
// at a time until it wants no more (returns false) or they end; of a file,
// no more than its first `limit` bytes. False, with the reason said, when
// the file cannot be read.
bool readInput(CommandContext& ctx, const Command& cmd, const std::string& name, std::size_t limit,
               const std::function<bool(std::string_view)>& take);

// Writes `bytes` as the file `name`, replacing any file of that name only
// once the new one is complete; false, with the reason said, on failure
// (the previous file is then as it was).
bool writeOutput(CommandContext& ctx, const Command& cmd, const std::string& name, const std::string& bytes);

// Whether `name` can take a file: a file or nothing of that name in a
// directory that exists. Says why not, as writeOutput would, and returns
// false: for a name that must be known good before a radio is read.
bool canWriteOutput(CommandContext& ctx, const Command& cmd, const std::string& name);

// A note that the channels of `data` in use beyond its configuration
// (from a file written with more channels) are left out of what the
// command writes: "NAME: canais 21, 98 alem da configuracao de 20 canais
// ficam fora da tabela" (`where`: "da tabela"). Nothing when there are none.
void noteChannelsLeftOut(CommandContext& ctx, const Command& cmd, const std::string& name, const DataSetState& data,
                         std::string_view where);

// The warnings of the control data screen (rows 22 and 23) when the
// reference dividers do not fit the control data: "NAME: Verificar dados
// de F.I. e Oscilador de Ref.". Nothing when both checks pass.
void noteDividerChecks(CommandContext& ctx, const Command& cmd, const std::string& name, const DividerCheck& check);

// "trp520 CMD: " and `message` on the error output, one line: what the
// message holds of a file is shown escaped (commands/terminal_text.h).
void say(CommandContext& ctx, const Command& cmd, const std::string& message);

}  // namespace trp520::commands
