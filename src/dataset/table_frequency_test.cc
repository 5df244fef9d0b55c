#include "dataset/table_frequency.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/loading.h"
#include "dataset/number_format.h"
#include "dataset/number_reading.h"
#include "synth/synthesizer.h"

namespace trp520 {
namespace {

DataSetState dataSet(const tables::BandProfile& profile) {
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[3] = 134;  // 99 channels, standard radio
  m[10] = static_cast<Word>(profile.word10);
  m[11] = static_cast<Word>(profile.word11);
  return dataSetOf(m);
}

// The screen's figure where it brings the words back; more decimals that
// show alike where it would land on another reference; else the nearest
// figure the screen stores so.
TEST(TableFrequency, TheFiguresThatBringTheWordsBack) {
  struct Case {
    const char* band;
    bool rx;
    double typed;
    const char* shown;  // on the screen
    const char* table;
  };
  const Case cases[] = {
      {"UHF", false, 450.0125, "450.0125", "450.0125"},
      {"UHF", true, 450.0125, "450.0125", "450.0125"},
      {"UHF", false, 450.0008, "450.0000", "450.0000"},
      {"VHF", false, 160.0125, "160.0125", "160.0125"},
      // Stored on the 6.382 kHz reference as 450.0743838: typed again,
      // 450.0744 would fit the 6.25 kHz grid, which takes from 450.0743817.
      {"UHF", false, 450.07436, "450.0744", "450.07438"},
      // On the 10 kHz reference, where the 6.25 kHz grid has a point too.
      {"UHF", false, 400.349091, "400.3500", "400.3493"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DataSetState data = dataSet(std::string(c.band) == "UHF" ? tables::kUhfProfile : tables::kVhfProfile);
    const int index = c.rx ? layout::rxBase(7) : layout::txBase(7);
    ASSERT_TRUE(encodeFrequency(data.mem, data.control, data.referenceGroup, index, c.typed).accepted);
    EXPECT_EQ(formatFixed(decodeFrequency(data.mem, data.control, index), 8, 4), std::string(8 - std::strlen(c.shown), ' ') + c.shown);
    const std::string text = tableFrequency(data, index);
    EXPECT_EQ(text, c.table);
    DataMemory back = data.mem;
    ASSERT_TRUE(encodeFrequency(back, data.control, data.referenceGroup, index, *parseNumber(text)).accepted);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(back[index + w], data.mem[index + w]) << "word " << w;
  }
  // Words with a divider of no reference in use (R 1000, N 800, A 16),
  // from another tool: as the screen shows them.
  DataSetState data = dataSet(tables::kUhfProfile);
  const int index = layout::txBase(9);
  for (int w : {0, 1, 2, 3}) data.mem[index + w] = static_cast<Word>(std::array{15, 163, 32, 33}[static_cast<std::size_t>(w)]);
  EXPECT_EQ(tableFrequency(data, index), "928.2320");
  EXPECT_EQ(tableFrequency(data, layout::txBase(10)), "0.0000");
}

}  // namespace
}  // namespace trp520
