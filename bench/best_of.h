// Timing for the benchmarks: the best of a few runs, which is the least disturbed by the machine.
// Times are the processor time this process spends (user and system), not the time on the wall:
// the machine is shared, and waiting for a processor is no cost of ours.
#pragma once

#include <time.h>

#include <algorithm>
#include <functional>

// Milliseconds of processor time of the fastest of `runs` runs of `work`.
inline double BestOf(int runs, const std::function<void()>& work) {
  const auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  double best = 1e99;
  for (int i = 0; i < runs; ++i) {
    const double start = now();
    work();
    best = std::min(best, now() - start);
  }
  return best;
}

// How a measured ratio stands against its goal, for the benchmarks' lines.
inline const char* Verdict(double value, double goal) {
  return value <= goal ? "met" : "NOT MET";
}
