/*
 * Checks which images are refused and in what words, and that an accepted image gets the reference
 * group of its band. The images are built by hand from word 3 and the control data in words 10 and
 * 11, without reading a file.
 */
#include "dataset/loading.h"

#include <gtest/gtest.h>

#include "datamemory/control_tables.h"

namespace trp520 {
namespace {

TEST(LoadedDataSet, RefusalsOfAnImage) {
  struct Case {
    int word3, word10, word11;
    LoadRefusal refusal;
  };
  // The low digit of word 3 is the variant: 6 and 7 are accepted, 5 and 0 are not. The last row
  // also has zeros for control data and still expects Incompatible, which pins the variant check
  // as the first.
  const Case cases[] = {
      {0x86, 49, 18, LoadRefusal::None},            {0x47, 17, 18, LoadRefusal::None},
      {0x85, 49, 18, LoadRefusal::Incompatible},    {0x80, 49, 18, LoadRefusal::Incompatible},
      {0x86, 0x70, 18, LoadRefusal::InvalidControlData}, {0x86, 49, 0x02, LoadRefusal::InvalidControlData},
      {0x85, 0, 0, LoadRefusal::Incompatible},
  };
  for (const auto& c : cases) {
    DataMemory m;
    m[3] = static_cast<Word>(c.word3);
    m[10] = static_cast<Word>(c.word10);
    m[11] = static_cast<Word>(c.word11);
    EXPECT_EQ(loadRefusal(m), c.refusal) << c.word3 << " " << c.word10 << " " << c.word11;
  }
  EXPECT_EQ(loadRefusalText(LoadRefusal::Incompatible), "ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520");
  EXPECT_EQ(loadRefusalText(LoadRefusal::InvalidControlData), "ARQUIVO COM DADOS DE CONTROLE INVALIDOS");
}

TEST(LoadedDataSet, TheBandPicksTheReferenceGroup) {
  for (const auto& [profile, group] : {std::pair{tables::kUhfProfile, 1}, std::pair{tables::kVhfProfile, 5}}) {
    DataMemory m;
    // 0x46 is 64 + 6, a standard radio with 20 channels, matching the count passed below.
    m[3] = 0x46;
    m[10] = static_cast<Word>(profile.word10);
    m[11] = static_cast<Word>(profile.word11);
    DataSetState data;
    const DividerCheck check = takeLoadedData(data, m, 20, "01-02-2026", "03:04:05");
    EXPECT_EQ(data.referenceGroup, group);
    EXPECT_EQ(data.channelCount, 20);
    EXPECT_EQ(data.memoryDate, "01-02-2026");
    EXPECT_TRUE(data.control.valid);
    EXPECT_TRUE(check.oscillatorOk && check.ifOk);
  }
}

}  // namespace
}  // namespace trp520
