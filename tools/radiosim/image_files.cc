#include "image_files.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "datamemory/layout.h"
#include "radiolink/codec.h"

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
  const std::string& t = *text;
  DataMemory m;
  trp520::clearDataMemory(m);
  std::size_t i = t.find('\n');
  if (i == std::string::npos) {
    why = path + " has no header line";
    return std::nullopt;
  }
  ++i;
  for (;;) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\r' || t[i] == '\n')) ++i;
    int k = 0;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && digits < 3) {
      k = 10 * k + (t[i++] - '0');
      ++digits;
    }
    if (digits == 0 || k > 99 || i + 25 > t.size() || t[i] != ' ') {
      why = path + " is not a data file";
      return std::nullopt;
    }
    ++i;
    for (int w = 0; w < 12; ++w, i += 2)
      m[12 * k + w] = static_cast<Word>(trp520::byteFromChars(static_cast<unsigned char>(t[i]),
                                                              static_cast<unsigned char>(t[i + 1])));
    const std::size_t eol = t.find("\r\n", i);
    const std::string rest = t.substr(i, eol == std::string::npos ? std::string::npos : eol - i);
    if (!rest.empty()) {
      for (int j = 0; j < trp520::layout::kCommentLength && j < static_cast<int>(rest.size()); ++j)
        m[trp520::layout::kCommentStart + j] = static_cast<Word>(static_cast<unsigned char>(rest[static_cast<std::size_t>(j)]));
      return m;
    }
    i = eol + 2;
  }
}

bool saveDataFile(const std::string& path, const DataMemory& m, std::string& why) {
  auto record = [&](int k) {
    std::string r = " " + std::to_string(k) + " ";
    for (int w = 0; w < 12; ++w) r += trp520::byteChars(static_cast<std::uint8_t>(m[12 * k + w] & 0xFF));
    return r;
  };
  std::string out = "RADIOSIM.DAT,01-01-2000,00:00:00\r\n" + record(0);
  for (int k = 1; k <= 99; ++k)
    if (trp520::layout::channelInUse(m, k)) out += "\r\n" + record(k);
  for (int j = 0; j < trp520::layout::kCommentLength; ++j)
    out.push_back(static_cast<char>(m[trp520::layout::kCommentStart + j] & 0xFF));
  return spill(path, out, why);
}

}  // namespace radiosim
