/*
 * Checks the wording of the loss report against a table of data sets, each built from a list of
 * used channels and a comment. A null expected text means that no report may come back. The joined
 * one-line form is checked once, after the table.
 */
#include "radiolink/one_block_radio.h"

#include <gtest/gtest.h>

#include <vector>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

// A data set with `channels` in use and `comment`.
DataMemory dataSet(const std::vector<int>& channels, const char* comment) {
  DataMemory m;
  clearDataMemory(m);
  // One non-zero word at the channel's receive base is what makes it count as in use here; the
  // rest stays as clearDataMemory left it.
  for (int k : channels) m[layout::rxBase(k)] = 12;
  layout::setComment(m, comment);
  return m;
}

std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int k = first; k <= last; ++k) v.push_back(k);
  return v;
}

TEST(OneBlockRadio, WhatTheRadioDidNotKeep) {
  struct Case {
    const char* what;
    std::vector<int> channels;
    const char* comment;
    int channelCount;
    const char* lost;  // nullptr: the data set is whole in the radio
  };
  // Channels 1 and 5 lie in block 0 and drop out, leaving exactly three runs, the most that are
  // still named one by one.
  std::vector<int> scattered = {1, 5, 21, 22, 23, 40, 99};
  // Gaps between all five channels make five runs, which forces the count form.
  std::vector<int> many = {21, 23, 25, 27, 29};
  const Case cases[] = {
      {"every channel and a comment", range(1, 99), "Frota 12", 99, "canais 21 a 99 e o comentario nao foram gravados"},
      {"channels 1 to 20 only", range(1, 20), "", 99, nullptr},
      {"channels 1 to 20 and a comment", range(1, 20), "Frota 12", 20, "o comentario nao foi gravado"},
      {"a blank comment is nothing", range(1, 2), "        ", 2, nullptr},
      {"one channel beyond block 0", {3, 40}, "", 99, "o canal 40 nao foi gravado"},
      {"one channel and a comment", {40}, "x", 99, "o canal 40 e o comentario nao foram gravados"},
      {"runs of channels", scattered, "", 99, "canais 21 a 23, 40 e 99 nao foram gravados"},
      {"two channels side by side", {21, 22}, "", 99, "canais 21 e 22 nao foram gravados"},
      {"too many runs to name", many, "", 99, "5 canais de 21 a 29 nao foram gravados"},
      {"channels beyond the configuration mean nothing", {1, 2, 40}, "", 20, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto left = leftOutOfOneBlock(dataSet(c.channels, c.comment), c.channelCount);
    // A mismatch has to end the test here: the lines below dereference the result and compare it
    // with c.lost, which may be null.
    ASSERT_EQ(left.has_value(), c.lost != nullptr);
    if (!left) continue;
    EXPECT_EQ(left->kept, "o radio guardou so os canais 1 a 20");
    EXPECT_EQ(left->lost, c.lost);
  }
  EXPECT_EQ(leftOutOfOneBlock(dataSet(range(1, 99), "Frota"), 99)->line(),
            "o radio guardou so os canais 1 a 20; canais 21 a 99 e o comentario nao foram gravados");
}

}  // namespace
}  // namespace trp520
