/*
 * Moves a data memory between memory and disk, as one byte per word or as the program's text
 * format. Loading takes the whole file into a string before checking it; saving builds all the
 * bytes before the file is opened. Failures come back as nullopt or false, with the reason in
 * `why`, which stays untouched on success.
 */
#include "image_files.h"

#include <fstream>
#include <sstream>

#include "datamemory/data_file.h"

namespace radiosim {
using trp520::DataMemory;
using trp520::Word;

namespace {
std::optional<std::string> slurp(const std::string& path, std::string& why) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool spill(const std::string& path, const std::string& bytes, std::string& why) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the test below.
  f.close();
  if (!f) why = "cannot write " + path;
  return static_cast<bool>(f);
}
}  // namespace

std::optional<DataMemory> loadRaw(const std::string& path, std::string& why) {
  auto bytes = slurp(path, why);
  if (!bytes) return std::nullopt;
  if (bytes->size() != static_cast<std::size_t>(DataMemory::kWords)) {
    why = path + " holds " + std::to_string(bytes->size()) + " bytes, not 1280";
    return std::nullopt;
  }
  DataMemory m;
  // The step through unsigned char keeps high bytes positive: 0xFF becomes 255, not -1 where char
  // is signed.
  for (int i = 0; i < DataMemory::kWords; ++i) m[i] = static_cast<Word>(static_cast<unsigned char>((*bytes)[static_cast<std::size_t>(i)]));
  return m;
}

bool saveRaw(const std::string& path, const DataMemory& m, std::string& why) {
  std::string bytes;
  for (int i = 0; i < DataMemory::kWords; ++i) bytes.push_back(static_cast<char>(m[i] & 0xFF));
  return spill(path, bytes, why);
}

std::optional<DataMemory> loadDataFile(const std::string& path, std::string& why) {
  auto text = slurp(path, why);
  if (!text) return std::nullopt;
  DataMemory m;
  trp520::clearDataMemory(m);
  const auto r = trp520::readDataFile(*text, m);
  if (r.error != 0) {
    why = path + " is not a data file (error " + std::to_string(r.error) + ")";
    return std::nullopt;
  }
  return m;
}

bool saveDataFile(const std::string& path, const DataMemory& m, std::string& why) {
  return spill(path, trp520::writeDataFile(m, "RADIOSIM.DAT", "01-01-2000", "00:00:00"), why);
}

}  // namespace radiosim
