// Data files named on a command line, read and refused as the "E" load
// reads and refuses them (regular files only, the same reading problems,
// the configuration, the variant test and the control data), and written
// as "G" writes them (atomically, beside the target, never half-written).
// Problems are said on the command's error output, in the screens' words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/command.h"
#include "datamemory/data_memory.h"

namespace trp520::commands {

// The data set in data file `name`, accepted as the load accepts it, with
// the remote rule of the configuration step applied to word 3. A file
// whose word 3 names no configuration is refused: a command has no
// configuration menu to ask on. Nothing, with the reasons written to
// ctx.err as "trp520 CMD: NAME: ...", when it cannot be used.
std::optional<DataMemory> readDataSet(CommandContext& ctx, std::string_view command, const std::string& name);

// Whether `name` can take a data file: a file or nothing of that name in a
// directory that exists. Says why not (as "G" would) and returns false.
bool canWriteDataFile(CommandContext& ctx, std::string_view command, const std::string& name);

// Writes `m` to data file `name` as "G" saves it (the name in its header
// line, the date and time of the clock). False, with the reason said,
// when it cannot be written; the previous file is then as it was.
bool writeDataSet(CommandContext& ctx, std::string_view command, const std::string& name, const DataMemory& m);

}  // namespace trp520::commands
