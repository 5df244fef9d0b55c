// The program's figures in one report: the radio link, the screens and
// the start-up, each against what it is measured against in the same run
// (a bare loop, a minimal ncurses program, cat), with the spread of every
// figure and the machine it ran on.
//
//   trp520_bench [--runs N] [--pin CPUS] [SECTION ...]
//
// N pairs of runs for every figure (at least 5, 7 when not given); CPUS
// pins the benchmark and everything it starts ("3", "2,5"); SECTION is
// one of radio-link, screens, start-up, station (all when none is named).
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_paths.h"
#include "bench/report.h"
#include "bench/sections.h"

namespace {

using namespace trp520::bench;

std::string cpuModel() {
  std::ifstream f("/proc/cpuinfo");
  for (std::string line; std::getline(f, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown processor";
}

int usage() {
  std::fprintf(stderr, "usage: trp520_bench [--runs N] [--pin CPUS] [radio-link|screens|start-up|station ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The sections in the order they print (bench/sections.h).
  const Section* sections[] = {&kRadioLinkSection, &kScreenSection, &kStartupSection, &kStationSection};
  ReportSettings settings;
  std::string pin;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      settings.runs = std::atoi(argv[++i]);
      if (settings.runs < 5) {
        std::fprintf(stderr, "trp520_bench: --runs takes at least 5\n");
        return 2;
      }
    } else if (a == "--pin" && i + 1 < argc) {
      pin = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      wanted.push_back(a);
    } else {
      return usage();
    }
  }
  for (const auto& w : wanted) {
    bool known = false;
    for (const Section* s : sections) known = known || w == s->name;
    if (!known) return usage();
  }
  if (!pin.empty() && !pinTo(pin)) {
    std::fprintf(stderr, "trp520_bench: cannot pin to CPUs %s\n", pin.c_str());
    return 1;
  }
  utsname u{};
  uname(&u);
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  std::printf("trp520 benchmark, %s\n", date);
  std::printf("machine: %s, %ld CPUs online, %s %s; %s\n", cpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN), u.sysname,
              u.release, pinning().c_str());
  std::printf("program: %s\n", paths::program().c_str());
  std::printf("command:");
  for (int i = 0; i < argc; ++i) std::printf(" %s", argv[i]);
  std::printf("\nevery figure: min, median, max over the pairs of runs; ratios taken pair by pair\n");
  for (const Section* s : sections) {
    bool run = wanted.empty();
    for (const auto& w : wanted) run = run || w == s->name;
    if (!run) continue;
    std::printf("\n== %s: %s\n", s->name, s->what);
    std::fflush(stdout);
    s->run(settings);
    std::fflush(stdout);
  }
  return 0;
}
