/*
 * Asks yes-or-no questions through the console's line input and sorts the answers; an empty answer
 * becomes the bracketed default before it is classified.
 */
#include "console/prompts.h"

namespace trp520 {

ConfirmResult classifyAnswer(std::string_view a) {
  if (a == "s" || a == "S") return ConfirmResult::Yes;
  if (a == "n" || a == "N") return ConfirmResult::No;
  return ConfirmResult::Other;
}

ConfirmResult askYesNoDefaultNo(Console& con) {
  std::string a = con.lineInput(", S ou [N]? ");
  return classifyAnswer(a.empty() ? "n" : a);
}

ConfirmResult askYesNoDefaultYes(Console& con) {
  std::string a = con.lineInput(", [S] ou N? ");
  return classifyAnswer(a.empty() ? "s" : a);
}

ConfirmResult confirmDataSaved(Console& con, int promptRow) {
  // The lower line is written first so that the cursor ends after "Tem certeza", where
  // askYesNoDefaultNo continues the question.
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
