// The sections of the benchmark's report, in the order they print. A new
// figure of the program (the programming station's N ports, for one) is
// a section of its own: a Section in a file of its own, named here and in
// bench/main.cc's list.
#pragma once

#include "bench/report.h"

namespace trp520::bench {

extern const Section kRadioLinkSection;  // bench/radio_link_figures.cc
extern const Section kScreenSection;     // bench/screen_figures.cc
extern const Section kStartupSection;    // bench/startup_figures.cc
extern const Section kStationSection;    // bench/station_figures.cc

}  // namespace trp520::bench
