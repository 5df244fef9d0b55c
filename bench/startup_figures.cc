// Start-up of the data commands: trp520 show, export, diff, get and --version
// against cat of the same files, run by turns (one of each, again and
// again) so that the pair shares the machine's state. A run is a batch of
// kSpawns of each; its ratio is the batch's sum against the other's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_paths.h"
#include "bench/report.h"
#include "bench/sections.h"

extern char** environ;

namespace trp520::bench {
namespace {

constexpr int kSpawns = 40;

struct Cost {
  double wallMicros = 0, cpuMicros = 0;
};

// One run of argv, its output to /dev/null.
Cost spawnOnce(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Cost c;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    c.wallMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    c.cpuMicros = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e6 +
                  static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
  }
  posix_spawn_file_actions_destroy(&fa);
  return c;
}

void startupFigures(const ReportSettings& settings) {
  const std::string full = paths::fixture("full.dat"), plain = paths::fixture("plain.dat");
  const std::string bin = paths::program();
  struct Pair {
    const char* what;
    std::vector<std::string> ours, cat;
  };
  const Pair pairs[] = {
      {"show FILE", {bin, "show", full}, {paths::cat(), full}},
      {"export FILE", {bin, "export", full}, {paths::cat(), full}},
      {"diff FILE OTHER", {bin, "diff", full, plain}, {paths::cat(), full, plain}},
      {"get FILE", {bin, "get", full}, {paths::cat(), full}},
      {"--version", {bin, "--version"}, {paths::cat(), full}},
  };
  std::printf("   %d runs of each pair, a run %d spawns of each by turns; cat of the same file(s)\n", settings.runs,
              kSpawns);
  std::printf("   %-46s %10s %10s %10s\n", "", "min", "median", "max");
  for (const auto& pair : pairs) {
    std::vector<double> ourWall, catWall, wallRatio, cpuRatio;
    spawnOnce(pair.ours);  // warm the page cache
    spawnOnce(pair.cat);
    for (int run = 0; run < settings.runs; ++run) {
      Cost a, b;
      for (int i = 0; i < kSpawns; ++i) {
        const Cost x = spawnOnce(pair.ours), y = spawnOnce(pair.cat);
        a.wallMicros += x.wallMicros;
        a.cpuMicros += x.cpuMicros;
        b.wallMicros += y.wallMicros;
        b.cpuMicros += y.cpuMicros;
      }
      ourWall.push_back(a.wallMicros / kSpawns);
      catWall.push_back(b.wallMicros / kSpawns);
      wallRatio.push_back(a.wallMicros / b.wallMicros);
      cpuRatio.push_back(a.cpuMicros / b.cpuMicros);
    }
    printFigure(std::string("trp520 ") + pair.what + ": wall", spreadOf(ourWall), "us");
    printFigure("cat: wall", spreadOf(catWall), "us");
    printRatio("wall against cat, pair by pair", spreadOf(wallRatio), 1.5);
    printRatio("CPU against cat, pair by pair", spreadOf(cpuRatio), 1.5);
    std::printf("   %-46s", "the pairs' wall ratios");
    for (double r : wallRatio) std::printf(" %.3f", r);
    std::printf("\n");
  }
}

}  // namespace

const Section kStartupSection{"start-up", "the data commands against cat of the same file", startupFigures};

}  // namespace trp520::bench
