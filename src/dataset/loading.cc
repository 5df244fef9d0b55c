/*
 * Checks a data memory image and turns it into a data set. The bytes of a file are read into a
 * cleared image, which must then pass the configuration check and the refusal check; the first
 * failure returns at once, with the data set still at its defaults. A data memory given directly
 * skips those checks and goes from its channel count straight to the data set.
 */
#include "dataset/loading.h"

#include <utility>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"

namespace trp520 {

LoadRefusal loadRefusal(const DataMemory& image) {
  const int variant = layout::get(image, layout::kVariant);
  if (variant != layout::kVariantStandard && variant != layout::kVariantRemote) return LoadRefusal::Incompatible;
  // Control data this program has no table entry for (or a multiplier of
  // 0) would show every frequency as none, and the channel screens would
  // then clear what the channels hold: such a file is not taken.
  if (!controlDataUsable(image)) return LoadRefusal::InvalidControlData;
  return LoadRefusal::None;
}

std::string_view loadRefusalText(LoadRefusal refusal) {
  switch (refusal) {
    case LoadRefusal::None: return "";
    case LoadRefusal::Incompatible: return "ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520";
    case LoadRefusal::InvalidControlData: return "ARQUIVO COM DADOS DE CONTROLE INVALIDOS";
  }
  return "";
}

DividerCheck takeLoadedData(DataSetState& data, const DataMemory& image, int channelCount,
                            std::string date, std::string time) {
  data.mem = image;
  data.channelCount = channelCount;
  data.memoryDate = std::move(date);
  data.memoryTime = std::move(time);
  // The order matters from here: the band is read from the words copied above, and the divider
  // check needs both the group and the control values loaded from those words.
  data.referenceGroup =
      isVhfBand(data.mem) ? tables::kVhfProfile.referenceGroup : tables::kUhfProfile.referenceGroup;
  loadControlValues(data.mem, data.control);
  return computeReferenceDividers(data.referenceGroup, data.control);
}

DataFileLoad loadDataFile(std::string_view bytes) {
  using Outcome = DataFileLoad::Outcome;
  DataFileLoad load;
  DataMemory image;
  clearDataMemory(image);
  const DataFileReadResult r = readDataFile(bytes, image);
  if (r.error != 0) {
    load.outcome = Outcome::Damaged;
    load.problem = r.problem;
    return load;
  }
  // The configuration adds 16, 32, 64 or 128 to word 3, so a value up to 15 holds none; 0x86 is
  // 128 + 6 and passes.
  if (image[layout::kVariantConfig] <= 15) {
    load.outcome = Outcome::NoConfiguration;
    return load;
  }
  const int channels = deriveChannelCount(image);
  load.refusal = loadRefusal(image);
  if (load.refusal != LoadRefusal::None) {
    load.outcome = Outcome::Refused;
    return load;
  }
  takeLoadedData(load.data, image, channels, r.date, r.time);
  return load;
}

DataSetState dataSetOf(const DataMemory& m) {
  // Working on a copy leaves the caller's memory as it was.
  DataMemory image = m;
  const int count = deriveChannelCount(image);
  DataSetState data;
  takeLoadedData(data, image, count, "", "");
  return data;
}

}  // namespace trp520
