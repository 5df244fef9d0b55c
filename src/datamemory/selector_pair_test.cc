#include "datamemory/selector_pair.h"

#include <gtest/gtest.h>

#include <vector>

namespace trp520 {
namespace {

TEST(SelectorPair, StepsAndNormalisesOneSelectorPerCall) {
  struct Case { int word; int step; int low; int high; int wordAfter; };
  const Case cases[] = {
      {49, 1, 2, 3, 50},        // next oscillator
      {54, 1, 1, 3, 49},        // 6 wraps to 1, no carry into the prescaler
      {49, 16, 1, 4, 65},       // next prescaler
      {0x61, 16, 1, 1, 0x11},   // 6 wraps to 1
      {0x66, 1, 1, 6, 0x61},
      {0x66, 16, 6, 1, 0x16},
      {0x77, 0, 1, 7, 0x71},    // both out of range: only the low one is mended
      {0x71, 0, 1, 1, 0x11},    // the next call mends the high one
      {0x60, 0, 0, 6, 0x60},    // a zero selector is not above 6: left alone
      {0x123, 0, 3, 1, 0x13},   // bits 8 to 15 are lost
      {0x1F7, 0, 1, 31, 0xF1},
      {255, 16, 1, 16, 0x01},   // 271: the high selector stays 16, the byte is 1
  };
  for (const auto& c : cases) {
    DataMemory m;
    m[10] = static_cast<Word>(c.word);
    const auto [low, high] = c.step ? stepSelectorPair(m, 10, c.step) : splitSelectorPair(m, 10);
    EXPECT_EQ(low, c.low) << c.word << '+' << c.step;
    EXPECT_EQ(high, c.high) << c.word << '+' << c.step;
    EXPECT_EQ(m[10], c.wordAfter) << c.word << '+' << c.step;
  }
}

TEST(SelectorPair, SixStepsComeBackToTheStart) {
  DataMemory m;
  m[11] = 18;
  std::vector<int> multipliers;
  for (int i = 0; i < 6; ++i) multipliers.push_back(stepSelectorPair(m, 11, 16).second);
  EXPECT_EQ(multipliers, (std::vector<int>{2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(m[11], 18);
}

}  // namespace
}  // namespace trp520
