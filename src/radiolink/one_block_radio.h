// What a one-block radio keeps of a data set. Such a radio ends
// programming at block 1 ("A" or "B" to its first record): it holds bytes
// 0 to 255, the radio-wide words and channels 1 to 20, and nothing of
// channels 21 to 99 or the comment. A data set that uses none of those is
// whole in it; one that does is not, and the technician is told what is
// missing. Pure.
#pragma once

#include <optional>
#include <string>

#include "datamemory/data_memory.h"

namespace trp520 {

// The last channel a one-block radio holds.
constexpr int kOneBlockLastChannel = 20;

struct LeftOutOfOneBlock {
  std::string kept;  // "o radio guardou so os canais 1 a 20"
  std::string lost;  // "canais 21 a 99 e o comentario nao foram gravados"
  // Both in one line, for the commands and the fleet's log.
  std::string line() const { return kept + "; " + lost; }
};

// What `sent` loses in a one-block radio: its channels in use from 21 up
// to `channelCount` (channels beyond the configuration mean nothing to
// the radio) and a comment that is not blank. Nothing when it loses
// nothing.
std::optional<LeftOutOfOneBlock> leftOutOfOneBlock(const DataMemory& sent, int channelCount);

}  // namespace trp520
