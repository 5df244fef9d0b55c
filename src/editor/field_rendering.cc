/*
 * Hands p.state over twice, as data set and as working values.
 */
#include "editor/field_rendering.h"

#include "program/program.h"

namespace trp520 {

FieldRendering fieldRendering(Program& p) { return FieldRendering{p.state, p.state, *p.out}; }

}  // namespace trp520
