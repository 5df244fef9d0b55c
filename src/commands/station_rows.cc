/*
 * Builds one row of text from a port's state, with no terminal access of its own. statusRow joins
 * the fixed parts first, gives the bar what room is left, and cuts the row only as a last resort.
 * Widths are counted in code points throughout, so that accented labels line up and are never
 * split.
 */
#include "commands/station_rows.h"

#include <algorithm>

namespace trp520::commands {

namespace {

// The longest state word, "programando", has 11 characters, so the column keeps at least one blank
// after it.
constexpr std::size_t kStateWidth = 12;
constexpr std::size_t kLongestBar = 30;
constexpr std::size_t kShortestBar = 6;

// std::setw or a plain size() would count bytes: "é" is two bytes but one column, and its row
// would come out a column short.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  const std::size_t shown = shownWidth(text);
  if (shown < width) s.append(width - shown, ' ');
  return s;
}

// The first `width` code points of `text`.
std::string cut(std::string_view text, std::size_t width) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so the cut falls only before a first byte:
    // "é1" cut to 1 gives both bytes of "é".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == width) return std::string(text.substr(0, i));
    ++points;
  }
  return std::string(text);
}

}  // namespace

std::size_t shownWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view stateWord(PortState s) {
  switch (s) {
    case PortState::Calling: return "chamando";
    case PortState::Programming: return "programando";
    case PortState::Checking: return "conferindo";
    case PortState::Reading: return "lendo";
    case PortState::Keeping: return "guardando";
    case PortState::Restarting: return "religar";
    case PortState::Leaving: return "retirar";
    case PortState::Done: return "pronto";
    case PortState::Failed: return "falhou";
    case PortState::Stopped: return "parado";
  }
  return "";
}

PortState stateOfTransfer(std::string_view label) {
  if (label == "Conferindo") return PortState::Checking;
  if (label == "Lendo") return PortState::Reading;
  if (label == "Guardando") return PortState::Keeping;
  // Any label not matched above, not only "Programando", counts as programming.
  return PortState::Programming;
}

std::string statusRow(const PortRow& row, std::size_t portWidth, std::size_t labelWidth, int columns) {
  std::string head = padded(row.port, portWidth) + "  ";
  if (labelWidth > 0) head += padded(row.label, labelWidth) + "  ";
  head += padded(stateWord(row.state), kStateWidth);
  std::string percent;
  if (row.total > 0) {
    // Rounded down, so 100% shows only when the transfer is complete: 1279 of 1280 is 99%.
    const int p = static_cast<int>(100L * row.done / row.total);
    percent = (p < 10 ? "  " : p < 100 ? " " : "") + std::to_string(p) + "%";
  } else {
    // As wide as "100%", so the count after it does not shift when a transfer starts or ends.
    percent = "    ";
  }
  const std::string tail = "  " + std::to_string(row.radios) + (row.radios == 1 ? " pronto" : " prontos");
  const std::size_t room = columns > 0 ? static_cast<std::size_t>(columns - 1) : 0;
  // What is left for the bar and its brackets, once the rest is there.
  const std::size_t fixed = shownWidth(head) + 1 + 2 + 1 + percent.size() + tail.size();
  std::size_t bar = kLongestBar;
  // The sizes are unsigned, so the comparison must come before the subtraction. With 80 columns
  // and 60 fixed characters the bar gets 79 - 60 = 19.
  if (room > 0) bar = room > fixed ? std::min(kLongestBar, room - fixed) : 0;
  std::string text = head;
  if (bar >= kShortestBar) {
    // Relies on `done` lying between 0 and `total`, since `bar - filled` is unsigned; 640 of 1280
    // fills 15 of 30.
    const std::size_t filled = row.total > 0 ? bar * static_cast<std::size_t>(row.done) / static_cast<std::size_t>(row.total) : 0;
    text += " [" + std::string(filled, '#') + std::string(bar - filled, '-') + "] " + percent;
  } else {
    text += " " + percent;
  }
  text += tail;
  if (room > 0 && shownWidth(text) > room) text = cut(text, room);
  return text;
}

}  // namespace trp520::commands
