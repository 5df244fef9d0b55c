// The benchmark's report: every figure as min / median / max over its
// runs, ratios taken pair by pair (a run of the program and a run of what
// it is measured against, one after the other, so a drift of the
// machine's speed falls on both), and the sections of the report.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trp520::bench {

struct Spread {
  double min = 0, median = 0, max = 0;
};
// REQUIRES: !samples.empty().
Spread spreadOf(std::vector<double> samples);

// What a section is given: how many pairs of runs each figure takes.
struct ReportSettings {
  int runs = 7;
};

// One section of the report ("screens", "radio-link", ...), printing its
// own figures.
struct Section {
  const char* name;
  const char* what;
  std::function<void(const ReportSettings&)> run;
};

// "label   min  median  max  unit" with `digits` decimals.
void printFigure(const std::string& label, const Spread& s, const char* unit, int digits = 1);
// A ratio with its target, and whether the median meets it.
void printRatio(const std::string& label, const Spread& s, double target);

// Which processors this process may run on, said in words: "pinned to
// CPUs 3" or "not pinned (any of 15 CPUs)".
std::string pinning();
// Pins this process (and what it starts) to the processors of `list`
// ("3" or "2,5"); false when the system refuses.
bool pinTo(const std::string& list);

}  // namespace trp520::bench
