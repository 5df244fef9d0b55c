// The simulated radio's EEPROM on disk: 1280 raw bytes, or a data file of
// the program (header line, one record per channel in use, the comment).
#pragma once

#include <optional>
#include <string>

#include "datamemory/data_memory.h"

namespace radiosim {

std::optional<trp520::DataMemory> loadRaw(const std::string& path, std::string& why);
bool saveRaw(const std::string& path, const trp520::DataMemory& m, std::string& why);
// Channels not in the file keep the emptied pattern.
std::optional<trp520::DataMemory> loadDataFile(const std::string& path, std::string& why);
bool saveDataFile(const std::string& path, const trp520::DataMemory& m, std::string& why);

}  // namespace radiosim
