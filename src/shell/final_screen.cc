/*
 * Gathers what is left to read on a text screen into plain lines, top to bottom.
 */
#include "shell/final_screen.h"

namespace trp520 {

std::vector<std::string> finalScreenLines(const TextScreen& screen, const std::string& message) {
  std::vector<std::string> lines;
  // Its trailing blanks (the number format's) are not looked for.
  const std::string sought = message.substr(0, message.find_last_not_of(' ') + 1);
  // A message that is empty or all blanks counts as held, so no blank line is added for it.
  bool holdsMessage = sought.empty();
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    std::string text = screen.text(r);
    const auto end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    text.erase(end + 1);
    if (!holdsMessage && text.find(sought) != std::string::npos) holdsMessage = true;
    lines.push_back(std::move(text));
  }
  if (!holdsMessage) lines.push_back(message);
  return lines;
}

}  // namespace trp520
