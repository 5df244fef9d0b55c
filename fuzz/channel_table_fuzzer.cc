// Arbitrary bytes as a channel table from a spreadsheet, read over a data
// set of each band and variant: the CSV reader and the table reader must
// never crash; what they read is well formed; a table they accept gives
// words of 0..255 in every channel it sets, leaves the header and the
// comment alone, and exports to a table that reads back to the same data
// set and exports to itself again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datamemory/control_tables.h"
#include "datamemory/csv.h"
#include "datamemory/data_memory.h"
#include "datamemory/layout.h"
#include "dataset/channel_table.h"
#include "dataset/loading.h"

namespace {

using namespace trp520;

void check(bool ok) {
  if (!ok) std::abort();
}

// A new data set as the screens make it: configuration and variant from
// `choice`, UHF or VHF, with a comment.
DataSetState base(std::uint8_t choice) {
  static constexpr int kConfigurations[] = {16, 32, 64, 128};
  DataMemory m;
  clearDataMemory(m);
  newDataMemoryDefaults(m);
  m[3] = static_cast<Word>(kConfigurations[choice & 3] + ((choice & 4) ? 7 : 6));
  const tables::BandProfile& band = (choice & 8) ? tables::kVhfProfile : tables::kUhfProfile;
  m[10] = static_cast<Word>(band.word10);
  m[11] = static_cast<Word>(band.word11);
  layout::setComment(m, "Base");
  return dataSetOf(m);
}

bool wellFormed(const csv::Table& t) {
  if (!t.error.empty()) return t.records.empty();
  int line = 0;
  for (const csv::Record& r : t.records) {
    if (r.line <= line) return false;
    line = r.line;
    if (!r.error.empty() && (r.errorCell < 0 || r.errorCell > static_cast<int>(r.cells.size()))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  check(wellFormed(csv::read(text, ';')));
  check(wellFormed(csv::read(text, ',')));

  const DataSetState b = base(data[0]);
  const ChannelTableRead r = readChannelTable(text, b);
  if (!r.errors.empty()) return 0;

  for (int i = 0; i < 12; ++i) check(r.image[i] == b.mem[i]);
  check(layout::comment(r.image) == layout::comment(b.mem));
  for (int k = 1; k <= 99; ++k) {
    if (!layout::channelInUse(r.image, k)) continue;
    for (int i = 12 * k; i < 12 * k + 12; ++i) check(r.image[i] >= 0 && r.image[i] <= 255);
  }

  const DataSetState taken = dataSetOf(r.image);
  const std::string table = writeChannelTable(taken, r.dialect);
  const ChannelTableRead again = readChannelTable(table, b);
  check(again.errors.empty());
  check(again.dialect == r.dialect);
  check(again.channels == r.channels);
  check(again.image == r.image);
  check(writeChannelTable(dataSetOf(again.image), r.dialect) == table);
  return 0;
}
