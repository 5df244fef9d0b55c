#include "shell/final_screen.h"

namespace trp520 {

std::vector<std::string> finalScreenLines(const TextScreen& screen, const std::string& message) {
  std::vector<std::string> lines;
  bool holdsMessage = message.empty();
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    std::string text = screen.text(r);
    const auto end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    text.erase(end + 1);
    if (!holdsMessage && text.find(message) != std::string::npos) holdsMessage = true;
    lines.push_back(std::move(text));
  }
  if (!holdsMessage) lines.push_back(message);
  return lines;
}

}  // namespace trp520
