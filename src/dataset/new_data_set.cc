#include "dataset/new_data_set.h"

#include <utility>

#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/loading.h"
#include "dataset/radio_fields.h"

namespace trp520 {

bool configurationOffered(int channels) { return channels == 2 || channels == 8 || channels == 20 || channels == 99; }

bool remoteConfiguration(int channels) { return channels == 20 || channels == 99; }

DataSetState startNewDataSet(const NewDataSetChoice& c, std::string date, std::string time) {
  // The data memory of a program just started holds 0 in every word; the
  // new data set empties it and takes the defaults.
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  const int configuration = c.channels == 99 ? 128 : c.channels == 20 ? 64 : c.channels == 8 ? 32 : 16;
  const int variant = c.remote ? layout::kVariantRemote : layout::kVariantStandard;
  m[layout::kVariantConfig] = static_cast<Word>(m[layout::kVariantConfig] + configuration + variant);
  const tables::BandProfile& band = c.type == RadioType::Vhf ? tables::kVhfProfile : tables::kUhfProfile;
  m[layout::kOscPrescaler] = static_cast<Word>(band.word10);
  m[layout::kIfMultiplier] = static_cast<Word>(band.word11);
  DataSetState d;
  // The reference group of the band follows from the prescaler, as it
  // does when the file is loaded again: the profile's own.
  takeLoadedData(d, m, deriveChannelCount(m), std::move(date), std::move(time));
  // From the header screen the only way on is the radio parameters
  // screen, so no new data set is saved before it was drawn once: what it
  // forces (both option keys disabled in 2 channels) is in the file.
  normaliseRadioFields(d);
  return d;
}

}  // namespace trp520
