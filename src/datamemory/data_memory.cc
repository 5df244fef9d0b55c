/*
 * Empties or fills parts of the data memory image and reads the channel count and band from its
 * header words.
 */
#include "datamemory/data_memory.h"

#include "datamemory/layout.h"

namespace trp520 {

void clearDataMemory(DataMemory& m) {
  using namespace layout;
  for (int k = kFirstChannel; k <= kLastChannel; ++k)
    for (int half : {txBase(k), rxBase(k)}) {
      // The third and fourth words of each half keep their old contents; channelInUse looks only
      // at the first receive word.
      m[half + kSynth0] = kNoFrequency;
      m[half + kSynth1] = kNoFrequency;
      m[half + kSignalling] = kEmptySignalling;
      m[half + kCode] = 0;
    }
  setComment(m, "");
}

void newDataMemoryDefaults(DataMemory& m) {
  static constexpr Word kDefaults[10] = {255, 255, 0, 0, 31, 66, 0, 100, 33, 201};
  for (int i = 0; i < 10; ++i) m[i] = kDefaults[i];
}

int deriveChannelCount(DataMemory& m) {
  Word& w3 = m[layout::kVariantConfig];
  // 7, 23, 39 and 55 become 71, so the stored word agrees with the 20 returned below.
  if (w3 % 16 == layout::kVariantRemote && w3 < 64) w3 = 71;
  if (w3 > 127) return 99;
  if (w3 > 63) return 20;
  if (w3 > 31) return 8;
  return 2;
}

bool isVhfBand(const DataMemory& m) { return m[layout::kOscPrescaler] / 16 == 1; }

}  // namespace trp520
