#include "editor/data_set_checks.h"

#include "datamemory/layout.h"
#include "synth/synthesizer.h"

namespace trp520 {

int dataFileProblemLocation(DataFileProblem problem) {
  switch (problem) {
    case DataFileProblem::None: return 0;
    case DataFileProblem::HeaderTruncated: return 202;
    case DataFileProblem::HeaderFields: return 203;
    case DataFileProblem::RecordNumberSyntax: return 204;
    case DataFileProblem::RecordNumberRange: return 205;
    case DataFileProblem::RecordTruncated: return 206;
    case DataFileProblem::WordCharacter: return 207;
    case DataFileProblem::CommentMissing: return 208;
    case DataFileProblem::CommentShort: return 209;
  }
  return 0;
}

const char* dataSetRefusal(const DataMemory& m) {
  const int variant = layout::get(m, layout::kVariant);
  if (variant != layout::kVariantStandard && variant != layout::kVariantRemote)
    return "ARQUIVO INCOMPATIVEL COM O PROGRAMA TRP520";
  // Control data this program has no table entry for (or a multiplier of
  // 0) would show every frequency as none, and the channel screens would
  // then clear what the channels hold: such a file is not taken.
  if (!controlDataUsable(m)) return "ARQUIVO COM DADOS DE CONTROLE INVALIDOS";
  return nullptr;
}

}  // namespace trp520
