/*
 * Turns byte counts and an elapsed time into progress text, keeping no state between calls. The
 * bar settles its time and figures first, then tries tails from longest to shortest until one
 * leaves space for a usable bar. The plain line shares the percentage rule.
 */
#include "commands/progress_text.h"

#include <algorithm>
#include <cstdio>

namespace trp520::commands {

namespace {

constexpr int kBarWidth = 24;
// Below this the bar says nothing; the text gives up parts instead.
constexpr int kShortestBar = 6;
// Less than this measured, and the rate says nothing yet.
constexpr std::chrono::milliseconds kShortestMeasure{300};

// Rounds down, so 1279 of 1280 is 99; a total of zero or less counts as complete.
int percent(int done, int total) { return total > 0 ? std::clamp(done, 0, total) * 100 / total : 100; }

std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

std::string minutesAndSeconds(std::chrono::milliseconds t) {
  // Adding 999 before the division rounds up: 3500 ms gives 4499 / 1000 = 4. A negative time
  // becomes 0.
  const long long seconds = std::max<long long>(0, (t.count() + 999) / 1000);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", seconds / 60, seconds % 60);
  return buf;
}

std::string progressBar(std::string_view label, int done, int total, std::chrono::milliseconds elapsed,
                        int columns) {
  done = std::clamp(done, 0, std::max(total, 0));
  std::string time;
  // Tested first so an empty total ends here; the done == 0 test next keeps zero out of the
  // divisor below.
  if (done >= total) {
    time = "em " + minutesAndSeconds(elapsed);
  } else if (done == 0 || elapsed < kShortestMeasure) {
    time = "faltam --:--";
  } else {
    time = "faltam " + minutesAndSeconds(elapsed * (total - done) / done);
  }
  char figures[64];
  std::snprintf(figures, sizeof figures, "%4d de %d bytes %3d%%", done, total, percent(done, total));
  char shortFigures[16];
  std::snprintf(shortFigures, sizeof shortFigures, "%3d%%", percent(done, total));
  const auto bar = [&](int width) {
    const int filled = total > 0 ? done * width / total : width;
    std::string b(static_cast<std::size_t>(filled), '#');
    b.append(static_cast<std::size_t>(width - filled), '-');
    return std::string(label) + " [" + b + "] ";
  };
  const std::string full = std::string(figures) + "  " + padded(time, 12);
  // The widest form that fits, keeping off the last column.
  const int room = columns > 0 ? columns - 1 : 1 << 20;
  const int labelRoom = static_cast<int>(label.size()) + 4;  // "LABEL [" and "] "
  for (const std::string& tail : {full, std::string(figures), std::string(shortFigures)}) {
    // Depends on the tail's length, not on its progress: for Programando at 70 columns, 69 - 15 -
    // 37 leaves 17.
    const int width = std::min(kBarWidth, room - labelRoom - static_cast<int>(tail.size()));
    if (width >= kShortestBar) return bar(width) + tail;
  }
  // No bar fits, so the label and percentage are cut to the room left.
  return (std::string(label) + " " + shortFigures).substr(0, static_cast<std::size_t>(std::max(room, 0)));
}

std::string progressLine(std::string_view label, int done, int total) {
  return std::string(label) + ": " + std::to_string(done) + " de " + std::to_string(total) + " bytes (" +
         std::to_string(percent(done, total)) + "%)";
}

}  // namespace trp520::commands
