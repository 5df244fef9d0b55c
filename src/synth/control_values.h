// The control values of the radio type in use, derived from words 10 and
// 11 and the reference group.
#pragma once

#include <array>
#include <cstdint>

namespace trp520 {

struct ControlValues {
  double oscillatorFrequency = 0;      // MHz
  int prescalerModulus = 0;
  float receiverIf = 0;                // MHz, negative
  std::array<int, 4> referenceDividers{};
  // False when word 10 or 11 selects no table entry: then nothing can be
  // converted (frequencies are shown as none and refused).
  bool valid = false;
};

}  // namespace trp520
