#include "editor/configuration_step.h"

#include <string>

#include "datamemory/layout.h"

namespace trp520 {
namespace {

void drawConfigurationMenu(Console& con) {
  // The digits stand in column 32; "[1]" marks the default.
  drawTextTable(con,
                {{5, 23, "*** Configuracoes  Disponiveis ***"},
                 {9, 31, "[1] -  2 Canais"},
                 {11, 32, "2  -  8 Canais"},
                 {13, 32, "3  - 20 Canais"},
                 {15, 32, "4  - 99 Canais"},
                 {17, 32, "5  - Menu Principal"}},
                20, 32);
}

}  // namespace

int configurationStep(Console& con, DataMemory& image) {
  Word& w3 = image[layout::kVariantConfig];
  // A word 3 above 15 already names a configuration (bits 4 to 7).
  while (w3 <= 15) {
    drawConfigurationMenu(con);
    const std::string answer = con.lineInput("Entrar Opcao: ");
    // Enter picks the bracketed default, 2 channels.
    const char d = answer.empty() ? '1' : answer.size() == 1 ? answer[0] : '\0';
    if (d == '5') return 0;
    if (d >= '1' && d <= '4') {
      w3 = static_cast<Word>(w3 + (16 << (d - '1')));  // 16, 32, 64 or 128
      break;
    }
    con.beep();
  }
  return deriveChannelCount(image);
}

}  // namespace trp520
