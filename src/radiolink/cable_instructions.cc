/*
 * Builds the connection instructions as a list, in which the transfer changes only the heading and
 * the variant decides whether the key prompt stands before or after step 3.
 */
#include "radiolink/cable_instructions.h"

#include "datamemory/layout.h"

namespace trp520 {

std::vector<CableLine> cableInstructionLines(Transfer t, int variant) {
  // The lines hold views of string literals, which outlive the call; text composed here at run
  // time would dangle.
  std::vector<CableLine> lines;
  lines.push_back({1, 1, t == Transfer::Programming ? "... Antes de programar a EEPROM:" : "... Antes de ler a EEPROM",
                   false});
  lines.push_back({8, 25, "1.) Desligar o radio", false});
  lines.push_back({10, 25, "2.) Conectar o cabo de programacao", false});
  if (variant == layout::kVariantStandard) {
    lines.push_back({13, 25, "Digitar qualquer tecla para continuar ... ", true});
    lines.push_back({16, 25, "3.) Ligar o radio", false});
  } else {
    lines.push_back({12, 25, "3.) Ligar o radio", false});
    lines.push_back({15, 25, "Digitar qualque tecla para continuar ... ", true});
  }
  lines.push_back({23, 25, "Para interromper programacao teclar <CONTROL-BREAK> ... ", false});
  return lines;
}

}  // namespace trp520
