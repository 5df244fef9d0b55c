/*
 * Boils the samples of a figure down to min, median and max, prints them as aligned rows on
 * stdout, and reads or sets the process's CPU affinity.
 */
#include "bench/report.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace trp520::bench {

// Sorts its own copy, so the caller's samples keep their run order; an even count averages the
// middle two, so 4, 1, 3, 2 gives 2.5.
Spread spreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front(), median, v.back()};
}

void printFigure(const std::string& label, const Spread& s, const char* unit, int digits) {
  std::printf("   %-46s %10.*f %10.*f %10.*f  %s\n", label.c_str(), digits, s.min, digits, s.median, digits, s.max,
              unit);
  // Piped output is block-buffered, so without the flush finished rows would wait unseen during
  // later runs.
  std::fflush(stdout);
}

void printRatio(const std::string& label, const Spread& s, double target) {
  // The verdict compares the unrounded median: 1.5004 prints as 1.500 yet misses a target of 1.50.
  std::printf("   %-46s %10.3f %10.3f %10.3f  target <= %.2f: %s\n", label.c_str(), s.min, s.median, s.max, target,
              s.median <= target ? "met" : "NOT MET");
  std::fflush(stdout);
}

std::string pinning() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return "unknown (sched_getaffinity failed)";
  std::ostringstream cpus;
  int count = 0;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) {
      cpus << (count++ ? "," : "") << c;
    }
  std::ostringstream out;
  if (count < online)
    out << "pinned to CPU" << (count > 1 ? "s " : " ") << cpus.str() << " of " << online;
  else
    out << "not pinned (any of " << online << " CPUs)";
  return out.str();
}

bool pinTo(const std::string& list) {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      // An item that is not a number throws, and the affinity is then left unchanged.
      CPU_SET(std::stoi(item), &set);
    } catch (...) {
      return false;
    }
  }
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace trp520::bench
