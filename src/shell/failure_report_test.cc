#include "shell/failure_report.h"

#include <gtest/gtest.h>

#include <string>

#include "program/run_error.h"

namespace trp520 {
namespace {

// The error line of a failure and of the fatal report: the numbers in the
// plain number format, each with its blank before and after.
TEST(ErrorLineText, NumberAndLocation) {
  struct Case {
    int number, location;
    const char* line;
  };
  const Case cases[] = {
      {53, 201, "Erro 53 na linha 201 "},
      {53, 410, "Erro 53 na linha 410 "},
      {5, 209, "Erro 5 na linha 209 "},
      {68, 501, "Erro 68 na linha 501 "},
      {9, 550, "Erro 9 na linha 550 "},
      {0, 0, "Erro 0 na linha 0 "},
  };
  for (const auto& c : cases) EXPECT_EQ(errorLineText(c.number, c.location), c.line);
}

TEST(FailureAdvice, FitsOneRowForEveryFailure) {
  const int numbers[] = {0, 5, 9, 27, 52, 53, 54, 57, 61, 62, 64, 68, 70, 71, 75, 76};
  const int locations[] = {0, 201, 205, 209, 251, 401, 402, 410, 411, 501, 502, 510, 511,
                           520, 521, 530, 531, 540, 541, 542};
  for (MenuChoice choice : {MenuChoice::Edit, MenuChoice::Save, MenuChoice::Print, MenuChoice::ReadRadio,
                            MenuChoice::ProgramRadio})
    for (int n : numbers)
      for (int at : locations) {
        const std::string a = failureAdvice(StepFailed{n, at}, choice);
        EXPECT_FALSE(a.empty());
        EXPECT_LE(a.size(), 79u) << a;
      }
}

}  // namespace
}  // namespace trp520
