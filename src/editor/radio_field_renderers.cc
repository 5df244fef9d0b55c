#include "editor/radio_field_renderers.h"

namespace trp520 {

void renderRadioField(const FieldRendering& f, int field) {
  normaliseRadioFieldNumber(f.data, field);
  const RadioField shown = radioFieldAt(f.data, field);
  f.out.write(radioFieldLabel(shown));
  f.out.write(radioFieldText(f.data, shown));
  // Row 24 must not scroll the screen.
  if (field != kLastRadioField) f.out.endLine();
}

}  // namespace trp520
