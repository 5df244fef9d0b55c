#include "console/prompts.h"

namespace trp520 {

int classifyAnswer(std::string_view a) {
  if (a == "s" || a == "S") return 0;
  if (a == "n" || a == "N") return 1;
  return 2;
}

int askYesNoDefaultNo(Console& con) {
  std::string a = con.lineInput(", S ou [N]? ");
  return classifyAnswer(a.empty() ? "n" : a);
}

int askYesNoDefaultYes(Console& con) {
  std::string a = con.lineInput(", [S] ou N? ");
  return classifyAnswer(a.empty() ? "s" : a);
}

int confirmDataSaved(Console& con, int promptRow) {
  con.writeAt(promptRow, 22, "(Dados da memoria foram gravados?)");
  con.endLine();
  con.writeAt(promptRow - 2, 28, "Tem certeza");
  return askYesNoDefaultNo(con);
}

void waitOptionIgnored(Console& con) {
  con.beep();
  con.writeAt(23, 8, kOptionIgnored);
  con.waitKey();
}

}  // namespace trp520
