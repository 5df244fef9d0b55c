/*
 * Lists what a data set loses beyond channel 20 and words it as a Portuguese sentence. One
 * ascending scan gathers the used channels into runs of neighbours, runsText turns a few runs into
 * text, and the comment is joined on last. The number of things lost decides between singular and
 * plural.
 */
#include "radiolink/one_block_radio.h"

#include <utility>
#include <vector>

#include "datamemory/layout.h"

namespace trp520 {

namespace {

// More runs of channels than this are told as a count.
constexpr std::size_t kRunsNamed = 3;

// "21 a 99", "40", "21 a 25, 40 e 99".
std::string runsText(const std::vector<std::pair<int, int>>& runs) {
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " e " : ", ";
    const auto [first, last] = runs[i];
    text += std::to_string(first);
    if (last > first) text += (last == first + 1 ? " e " : " a ") + std::to_string(last);
  }
  return text;
}

}  // namespace

std::optional<LeftOutOfOneBlock> leftOutOfOneBlock(const DataMemory& sent, int channelCount) {
  std::vector<std::pair<int, int>> runs;
  int channels = 0;
  // A channelCount of 20 or less skips the loop, so only the comment can then be lost.
  for (int k = kOneBlockLastChannel + 1; k <= std::min(channelCount, layout::kLastChannel); ++k) {
    if (!layout::channelInUse(sent, k)) continue;
    ++channels;
    // Channels come in ascending order, so only the newest run can grow: 21, 22, 23, 40 become
    // (21,23) and (40,40).
    if (!runs.empty() && runs.back().second == k - 1)
      runs.back().second = k;
    else
      runs.emplace_back(k, k);
  }
  const bool comment = layout::comment(sent).find_first_not_of(' ') != std::string::npos;
  if (channels == 0 && !comment) return std::nullopt;

  LeftOutOfOneBlock left;
  left.kept = "o radio guardou so os canais 1 a " + std::to_string(kOneBlockLastChannel);
  std::string what;
  if (channels == 1) {
    what = "o canal " + runsText(runs);
  } else if (channels > 1 && runs.size() <= kRunsNamed) {
    what = "canais " + runsText(runs);
  } else if (channels > 1) {
    // The span may hold channels that lost nothing, hence the count in front: 21, 23, 25, 27, 29
    // give "5 canais de 21 a 29".
    what = std::to_string(channels) + " canais de " + std::to_string(runs.front().first) + " a " +
           std::to_string(runs.back().second);
  }
  if (comment) what += what.empty() ? "o comentario" : " e o comentario";
  const bool many = channels > 1 || (channels == 1 && comment);
  left.lost = what + (many ? " nao foram gravados" : " nao foi gravado");
  return left;
}

}  // namespace trp520
