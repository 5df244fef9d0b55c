#include "commands/radio_labels.h"

#include <gtest/gtest.h>

namespace trp520::commands {
namespace {

TEST(RadioLabels, AFileGivesOneLabelPerLineSkippingBlankAndCommentLines) {
  struct Case {
    std::string text;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"", {}},
      {"VTR 1\nVTR 2\n", {"VTR 1", "VTR 2"}},
      {"# frota\r\n\r\n  VTR 1  \r\n\t\n  # outra\nVTR 2", {"VTR 1", "VTR 2"}},
      {"a#b\n#\n", {"a#b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(labelsOfText(c.text), c.labels) << c.text;
}

TEST(RadioLabels, AControlCharacterIsToldFromTheLabelsOwnBytes) {
  struct Case {
    std::string text;  // a --labels file
    std::size_t line;  // the first label with a control character
  };
  const Case cases[] = {
      {"VTR 1\nCaminh\xc3\xa3o \xc2\xa0 2\n", 0},  // a-tilde, a no-break space: printable
      {"VTR 1\r\n\tVTR 2\t\r\n", 0},              // a tab around a label is trimmed away
      {"# frota\n\nVTR\t1\n", 3},                 // a tab inside it is not
      {"A\nB\x1b[2J\nC\x1b\n", 2},
      {"A\n# \x1b skipped with its line\nB\x7f\n", 3},
      {"A\nB\xc2\x9b" "31m\n", 2},               // CSI as a C1 control in UTF-8
      {"A\nlatin-1 \xe3\x9b\n", 0},              // bytes that are not UTF-8 are the label's own
  };
  for (const auto& c : cases) EXPECT_EQ(lineWithControlCharacter(c.text), c.line) << c.text;
  EXPECT_TRUE(holdsControlCharacter("VTR\x1b"));
  EXPECT_FALSE(holdsControlCharacter("VTR \xc2"));  // a cut character at the end is no control
}

TEST(RadioLabels, APatternTakesTheRunningNumber) {
  struct Case {
    std::string pattern;
    long n;
    std::string label;
  };
  const Case cases[] = {
      {"VTR {n}", 7, "VTR 7"},
      {"{n}", 1, "1"},
      {"{n}-{n}", 12, "12-12"},
      {"VTR", 3, "VTR 3"},  // no mark: the number at the end
      {"{x} {n", 4, "{x} {n 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberedLabel(c.pattern, c.n), c.label) << c.pattern;
}

TEST(RadioLabels, AListEndsANumberingDoesNot) {
  RadioLabels list = RadioLabels::listed({"A", "B"});
  EXPECT_EQ(list.ahead(99), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(list.next(), "A");
  EXPECT_FALSE(list.usedUp());
  EXPECT_EQ(list.ahead(99), (std::vector<std::string>{"B"}));
  EXPECT_EQ(list.next(), "B");
  EXPECT_TRUE(list.usedUp());
  EXPECT_EQ(list.next(), std::nullopt);

  RadioLabels numbers = RadioLabels::numbered("VTR {n}", 9);
  EXPECT_EQ(numbers.next(), "VTR 9");
  EXPECT_EQ(numbers.ahead(2), (std::vector<std::string>{"VTR 10", "VTR 11"}));
  EXPECT_EQ(numbers.next(), "VTR 10");
  EXPECT_FALSE(numbers.usedUp());

  RadioLabels none;
  EXPECT_FALSE(none.any());
  EXPECT_EQ(none.next(), "");
  EXPECT_FALSE(none.usedUp());
}

}  // namespace
}  // namespace trp520::commands
