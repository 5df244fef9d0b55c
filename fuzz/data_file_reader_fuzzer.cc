// Arbitrary bytes as a data file: the reader must never crash, never store
// a word outside 0..255, and touch only the records it names and the
// comment. A file it accepts must read back the same after saving.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datamemory/data_file.h"
#include "datamemory/layout.h"

namespace {

using trp520::DataMemory;
using trp520::Word;

constexpr Word kCanary = 0x5A5A;

// Guards on both sides of the image: the reader gets only the image, so
// a write beside it would land in a guard.
struct Guarded {
  Word before[16];
  DataMemory image;
  Word after[16];
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Guarded g;
  for (Word& w : g.before) w = kCanary;
  for (Word& w : g.after) w = kCanary;
  // Something the reader never writes, to see which words it touched.
  for (int i = 0; i < DataMemory::kWords; ++i) g.image[i] = static_cast<Word>(300 + i % 7);
  const DataMemory start = g.image;

  const trp520::DataFileReadResult r = trp520::readDataFile(bytes, g.image);

  for (Word w : g.before) check(w == kCanary);
  for (Word w : g.after) check(w == kCanary);
  check((r.error == 0) == (r.problem == trp520::DataFileProblem::None));
  check(r.error == 0 || r.error == 5 || r.error == 9 || r.error == 62);

  bool allowed[DataMemory::kWords] = {};
  for (int k : r.records) {
    check(k >= 0 && k <= 99);
    for (int i = 0; i < 12; ++i) allowed[12 * k + i] = true;
  }
  if (r.error == 0)
    for (int j = 0; j < 80; ++j) allowed[1200 + j] = true;
  for (int i = 0; i < DataMemory::kWords; ++i) {
    if (g.image[i] == start[i]) continue;
    check(allowed[i]);
    check(g.image[i] >= 0 && g.image[i] <= 255);
  }

  if (r.error == 0) {
    // Every word the file gave is a byte; saving and reading again keeps
    // the header, the channels in use and the comment.
    DataMemory m = g.image;
    for (int i = 0; i < DataMemory::kWords; ++i)
      if (m[i] < 0 || m[i] > 255) m[i] = 0;  // words the file did not give
    const std::string saved = trp520::writeDataFile(m, "F", r.date, r.time);
    DataMemory back;
    trp520::clearDataMemory(back);
    const trp520::DataFileReadResult again = trp520::readDataFile(saved, back);
    check(again.error == 0);
    for (int i = 0; i < 12; ++i) check(back[i] == m[i]);
    for (int k = 1; k <= 99; ++k)
      if (trp520::layout::channelInUse(m, k))
        for (int i = 12 * k; i < 12 * k + 12; ++i) check(back[i] == m[i]);
    for (int j = 1200; j < 1280; ++j) check(back[j] == m[j]);
  }
  return 0;
}
