/*
 * Sorts the names by byte value, so capitals come before small letters, and fills lines from
 * fixed-width cells.
 */
#include "codec/directory_listing.h"

#include <algorithm>

#include "codec/cp437.h"

namespace trp520 {

std::vector<std::string> directoryListingLines(std::vector<std::string> names, std::uintmax_t freeBytes) {
  std::sort(names.begin(), names.end());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Cut after the conversion, so 18 counts characters, not UTF-8 bytes; the 19th cell stays
    // blank between names.
    std::string n = cp437::fromUtf8(names[i]).substr(0, 18);
    n.resize(19, ' ');
    line += n;
    if (i % 4 == 3) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  lines.push_back(" " + std::to_string(freeBytes) + " Bytes free");
  return lines;
}

}  // namespace trp520
