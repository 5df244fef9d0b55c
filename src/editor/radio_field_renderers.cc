#include "editor/radio_field_renderers.h"

namespace trp520 {

// Placeholder until the radio parameter renderers land.
void renderRadioField(Program& p, int field) {
  if (field != kLastRadioField) p.out->endLine();
}

}  // namespace trp520
