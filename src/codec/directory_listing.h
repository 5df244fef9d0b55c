// The directory listing of the main menu: the names of a directory's
// files four to a line, 19 columns each (so a line never reaches column
// 80), sorted, then a line with the free disk space. Pure; each platform's
// FileStore gathers the names and the free space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trp520 {

// `names`: UTF-8 text, a directory's with "/" after it, hidden files left
// out. Returns screen lines (CP437 cells).
std::vector<std::string> directoryListingLines(std::vector<std::string> names, std::uintmax_t freeBytes);

}  // namespace trp520
