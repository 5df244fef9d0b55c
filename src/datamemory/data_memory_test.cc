/*
 * Checks the data memory functions and the layout helpers on images built in memory. Each test
 * starts from a zeroed DataMemory, plants values in the words it cares about, calls one or more
 * functions and compares single words afterwards. Words next to the written range are planted too,
 * so a write that runs past its end shows up.
 */
#include "datamemory/data_memory.h"

#include <gtest/gtest.h>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

TEST(DataMemory, ClearEmptiesChannelsAndCommentOnly) {
  DataMemory m;
  // A varied pattern below 200, so the 255 expected in the frequency words can only come from the
  // clearing.
  for (int i = 0; i < DataMemory::kWords; ++i) m[i] = static_cast<Word>(i % 200);
  const DataMemory before = m;
  clearDataMemory(m);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[i], before[i]) << i;
  for (int k = 1; k <= 99; ++k) {
    EXPECT_FALSE(layout::channelInUse(m, k)) << k;
    for (int h : {layout::txBase(k), layout::rxBase(k)}) {
      EXPECT_EQ(m[h], 255);
      EXPECT_EQ(m[h + 1], 255);
      EXPECT_EQ(m[h + 2], before[h + 2]);  // not touched
      EXPECT_EQ(m[h + 3], before[h + 3]);
      EXPECT_EQ(m[h + 4], 128);
      EXPECT_EQ(m[h + 5], 0);
    }
  }
  for (int i = 1200; i < 1280; ++i) EXPECT_EQ(m[i], ' ');
}

TEST(DataMemory, NewDefaultsSetWordsZeroToNine) {
  DataMemory m;
  // Words 10 to 12 hold markers that must survive, since the defaults end at word 9.
  m[10] = 49;
  m[11] = 18;
  m[12] = 7;
  newDataMemoryDefaults(m);
  const Word expected[] = {255, 255, 0, 0, 31, 66, 0, 100, 33, 201, 49, 18, 7};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}

TEST(DataMemory, ChannelCountAndTheRemoteRule) {
  struct Case { Word word3; int count; Word after; };
  // 39 is a remote word in the 8-channel range and moves to 71; 135 is remote too, but already
  // above 63, so it stays.
  const Case cases[] = {
      {22, 2, 22}, {38, 8, 38}, {70, 20, 70}, {134, 99, 134}, {23, 20, 71}, {39, 20, 71},
      {135, 99, 135}, {7, 20, 71}, {0, 2, 0}, {16, 2, 16}, {71, 20, 71}, {255, 99, 255},
  };
  for (const auto& c : cases) {
    DataMemory m;
    m[3] = c.word3;
    EXPECT_EQ(deriveChannelCount(m), c.count) << c.word3;
    EXPECT_EQ(m[3], c.after) << c.word3;
  }
}

TEST(DataMemory, BandOfWord10) {
  DataMemory m;
  m[10] = 17;
  EXPECT_TRUE(isVhfBand(m));
  m[10] = 49;
  EXPECT_FALSE(isVhfBand(m));
  // 31 is 1 * 16 + 15: the low nibble has no say in the band.
  m[10] = 31;
  EXPECT_TRUE(isVhfBand(m));
}

TEST(Layout, BitFieldsReadAndWriteInPlace) {
  DataMemory m;
  m[9] = 201;  // bits 0, 3, 6, 7
  EXPECT_EQ(layout::bit(m, 9, 0), 1);
  EXPECT_EQ(layout::bit(m, 9, 1), 0);
  EXPECT_EQ(layout::bit(m, 9, 7), 1);
  layout::setBit(m, 9, 7, 0);
  layout::setBit(m, 9, 1, 1);
  // Clearing bit 7 and setting bit 1 leaves the other bits alone: 75.
  EXPECT_EQ(m[9], 201 - 128 + 2);
  m[8] = 33;
  EXPECT_EQ(layout::get(m, layout::kOptionKey1), 1);
  EXPECT_EQ(layout::get(m, layout::kOptionKey2), 2);
  layout::set(m, layout::kOptionKey2, 5);
  // 33 is 2 * 16 + 1; with 5 in the high nibble and key 1 kept, 5 * 16 + 1 = 81.
  EXPECT_EQ(m[8], 81);
}

TEST(Layout, CommentIsEightyCharactersInWords1200To1279) {
  const std::string ninety = std::string(40, 'a') + std::string(40, 'b') + std::string(10, 'c');
  struct Case {
    std::string text, stored;
  };
  const Case cases[] = {
      {"", std::string(80, ' ')},
      {"Frota 7", "Frota 7" + std::string(73, ' ')},
      {ninety, ninety.substr(0, 80)},                                 // cut at 80
      {"\x82\x90", "\x82\x90" + std::string(78, ' ')},              // code-page bytes as they are
  };
  for (const auto& c : cases) {
    DataMemory m;
    m[1199] = 7;
    layout::setComment(m, c.text);
    EXPECT_EQ(m[1199], 7) << "the last channel's word";
    // The cast matters for bytes above 127: where char is signed, "\x82" would compare as -126
    // instead of the stored 130.
    for (int j = 0; j < 80; ++j)
      EXPECT_EQ(m[1200 + j], static_cast<unsigned char>(c.stored[static_cast<std::size_t>(j)])) << c.text << j;
    EXPECT_EQ(layout::comment(m), c.stored);
  }
}

}  // namespace
}  // namespace trp520
