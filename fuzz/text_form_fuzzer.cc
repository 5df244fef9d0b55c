// Arbitrary bytes as the text of a data set (trp520 import without
// --base): the reader must never crash, and never take more time than a
// text of its bounds deserves; a text it accepts gives words of 0..255,
// tells no problem, and exports to a text that reads back to a data set
// that means the same and exports to that very text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataset/data_set_comparison.h"
#include "dataset/text_form.h"

namespace {

using namespace trp520;

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // As the import takes it: no more than a mebibyte.
  if (size > (std::size_t{1} << 20)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextFormRead r = readTextForm(text, "12-22-2026", "14:30:05");
  check(r.errors.size() <= kTextProblemsKept && r.errors.size() <= r.errorCount);
  for (const std::string& e : r.errors) check(e.starts_with("linha "));
  if (r.errorCount > 0) return 0;

  for (int i = 0; i < DataMemory::kWords; ++i) check(r.data.mem[i] >= 0 && r.data.mem[i] <= 255);
  const std::string exported = writeTextForm(r.data);
  const TextFormRead again = readTextForm(exported, "12-22-2026", "14:30:05");
  check(again.errorCount == 0);
  check(compareDataSets(r.data, again.data).empty());
  check(writeTextForm(again.data) == exported);
  return 0;
}
