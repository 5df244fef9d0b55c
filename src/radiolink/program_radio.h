// "T": programs the data memory into the radio. The cable instructions,
// the "J" handshake, "Programando a partir da memoria de dados ...", the
// scan table and 160 records with the address reached, "... executado".
// Then the main menu.
//
// Changes: the variant bits of word 3 (the radio's answer to "J"), and the
// error handler in force while the records go out.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next programRadio(Program& p);

}  // namespace trp520
