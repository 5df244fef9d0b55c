// "R": reads the radio's EEPROM into the data memory. The cable
// instructions, the "J" handshake, the configuration menu when the data
// memory names no configuration, "Lendo memoria ... do radio para memoria
// de dados ..." with the address reached, "... executado", then
// "Validando as Frequencias" (accept_received_data.h). Then the main menu.
//
// Changes: pending while it reads; once the transfer is over the data
// memory, memoryDate, memoryTime, channelCount, referenceGroup, the control
// values and memoryLoaded.
#pragma once

#include "program/next.h"

namespace trp520 {

struct Program;

Next readRadio(Program& p);

}  // namespace trp520
