#include "shell/failure_report.h"

#include "dataset/number_format.h"
#include "console/prompts.h"
#include "program/failure_advice.h"

namespace trp520 {

void showFailure(Console& con, const Failure& f) {
  // The advice goes on the row after the error line; the key wait writes
  // rows 23 and 24.
  constexpr int kLowestErrorRow = 21;
  if (f.radioLetter == 0) {
    if (con.col() != 1) con.endLine();
    if (con.row() > kLowestErrorRow) {
      con.clear();
      con.at(12, 1);
    }
    con.writeLine(errorLineText(f));
  }
  con.writeLine(failureAdvice(f, Audience::Screen));
  waitOptionIgnored(con);
}

}  // namespace trp520
