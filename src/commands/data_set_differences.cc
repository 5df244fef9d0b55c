/*
 * Lists the words in which two images differ, with the comment compared once as text and put
 * first.
 */
#include "commands/data_set_differences.h"

#include "datamemory/layout.h"

namespace trp520::commands {

std::vector<std::string> dataSetDifferences(const DataMemory& a, const DataMemory& b) {
  std::vector<std::string> out;
  if (layout::comment(a) != layout::comment(b)) out.push_back("comentario");
  for (int i = 0; i < layout::kCommentStart; ++i) {
    if (a[i] == b[i]) continue;
    const std::string values = std::to_string(a[i]) + " -> " + std::to_string(b[i]);
    if (i < layout::kHeaderWords)
      out.push_back("palavra " + std::to_string(i) + ": " + values);
    else
      out.push_back("canal " + std::to_string(i / 12) + ": palavra " + std::to_string(i % 12) + " " + values);
  }
  return out;
}

}  // namespace trp520::commands
