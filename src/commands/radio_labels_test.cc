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
