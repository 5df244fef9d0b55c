#include "datamemory/selector_pair.h"

namespace trp520 {

std::pair<int, int> splitSelectorPair(DataMemory& m, int index) {
  int w = m[index];
  int low = w % 16;
  int high = w / 16;
  if (low > 6) {
    low = 1;
  } else if (high > 6) {
    high = 1;
  }
  // Bits 8 to 15 are lost; a stored word is a byte again.
  m[index] = static_cast<Word>((high * 16 + low) & 0xFF);
  return {low, high};
}

std::pair<int, int> stepSelectorPair(DataMemory& m, int index, int step) {
  m[index] = static_cast<Word>(m[index] + step);
  return splitSelectorPair(m, index);
}

}  // namespace trp520
