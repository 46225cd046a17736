// A benchmark's verdict: its measure, the floor measured in the same run, their ratio and the
// budget it must hold, as counters that scripts/bench.sh reads back and judges.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace bench {

// What the budget bounds: the ratio measure / floor, or the measure itself.
enum class On { Ratio, Measure };
// Which side of the budget holds.
enum class Holds { AtMost, AtLeast };

struct Verdict {
  double measure = 0;  ///< in `unit`
  double floor = 0;    ///< in `unit`; 0 when the measure has no floor
  double budget = 0;   ///< bounds the ratio or the measure (`on`)
  On on = On::Ratio;
  Holds holds = Holds::AtMost;
  std::string unit;  ///< of measure and floor, e.g. "us", "ms", "MB", "x"
};

// This thread's CPU seconds: timings read it rather than the wall clock, so other work on a busy
// machine does not count against the game.
inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU seconds of every thread of this process: a software GL's frame is the work of its
// worker threads as well, which a busy machine's other work does not add to.
inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sets the counters "measure", "floor", "ratio", "budget", "on_ratio", "at_most" and the label
// (the unit) of the benchmark's run.
inline void report(benchmark::State& state, const Verdict& v) {
  state.counters["measure"] = v.measure;
  state.counters["floor"] = v.floor;
  state.counters["ratio"] = v.floor > 0 ? v.measure / v.floor : 0;
  state.counters["budget"] = v.budget;
  state.counters["on_ratio"] = v.on == On::Ratio ? 1 : 0;
  state.counters["at_most"] = v.holds == Holds::AtMost ? 1 : 0;
  state.SetLabel(v.unit);
}

}  // namespace bench
