// The shared yes/no prompts and waits. Results are ConfirmResult values:
// 0 yes ("s"/"S"), 1 no ("n"/"N"), 2 anything else.
#pragma once

#include <string_view>

#include "console/console.h"

namespace trp520 {

int classifyAnswer(std::string_view answer);
// ", S ou [N]? " — an empty answer counts as "n".
int askYesNoDefaultNo(Console& con);
// ", [S] ou N? " — an empty answer counts as "s".
int askYesNoDefaultYes(Console& con);
// "(Dados da memoria foram gravados?)" at (promptRow, 22), "Tem certeza"
// at (promptRow - 2, 28), then askYesNoDefaultNo on that line.
int confirmDataSaved(Console& con, int promptRow);
// Beeps, shows the "Opcao ignorada" line from (23, 8), waits for any key
// and discards it.
void waitOptionIgnored(Console& con);

inline constexpr std::string_view kOptionIgnored =
    "        Opcao ignorada, digitar qualquer tecla para continuar ...         ";

}  // namespace trp520
