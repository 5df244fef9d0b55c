// The shared yes/no prompts and waits.
#pragma once

#include <string_view>

#include "console/console.h"

namespace trp520 {

// A yes/no answer: "s" or "S" is Yes, "n" or "N" is No, anything else is
// Other, which each caller treats as its safe choice.
enum class ConfirmResult { Yes, No, Other };

ConfirmResult classifyAnswer(std::string_view answer);
// ", S ou [N]? " — an empty answer counts as "n".
ConfirmResult askYesNoDefaultNo(Console& con);
// ", [S] ou N? " — an empty answer counts as "s".
ConfirmResult askYesNoDefaultYes(Console& con);
// "(Dados da memoria foram gravados?)" at (promptRow, 22), "Tem certeza"
// at (promptRow - 2, 28), then askYesNoDefaultNo on that line.
ConfirmResult confirmDataSaved(Console& con, int promptRow);
// Beeps, shows the "Opcao ignorada" line from (23, 8), waits for any key
// and discards it.
void waitOptionIgnored(Console& con);

inline constexpr std::string_view kOptionIgnored =
    "        Opcao ignorada, digitar qualquer tecla para continuar ...         ";

}  // namespace trp520
