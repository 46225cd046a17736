// The autopilot's drive through the level with the most objects in a headless run of the built
// program, as verify-levels runs it (process start, level build, physics, touch control,
// autopilot): game seconds per wall second of the whole process (budget 400), beside the floor
// of a run that only starts the program and builds the level.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchBudget.h"
#include "bench/LargestLevel.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 7;
constexpr double kBudget = 400;  ///< game seconds per wall second

// The game program beside this one's folder: <build>/bench/autopilot_bench -> <build>/rampdrive.
fs::path gameProgram() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "rampdrive";
}

// CPU seconds (user and system) of the waited-for children, so a busy machine does not count.
double cpu(const rusage& u) {
  auto s = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return s(u.ru_utime) + s(u.ru_stime);
}

// Median CPU seconds of `args` run kRuns times, each with a fresh data folder; `finish` gets
// the game seconds of the autopilot's finish it prints.
double medianRun(const std::string& args, bool& ok, double* finish = nullptr) {
  std::string pattern = (fs::temp_directory_path() / "rampdrive-autopilot-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    fs::remove_all(dir / "data");
    std::string command = gameProgram().string() + " " + args + " --data-dir " +
                          (dir / "data").string() + " 2>/dev/null";
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (out && std::fgets(buffer, sizeof buffer, out)) text += buffer;
    ok = out && pclose(out) == 0 && ok;
    if (finish) {
      size_t at = text.find("finish at ");
      *finish = at == std::string::npos ? 0 : std::atof(text.c_str() + at + 10);
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    times.push_back(cpu(after) - cpu(before));
  }
  fs::remove_all(dir);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BM_AutopilotWholeProcess(benchmark::State& state) {
  const std::string level = std::to_string(bench::largestLevel());
  // The seed picks the car and the floors; the drive runs to its finish and the program ends.
  const std::string play = "--headless --play " + level + " --seed " + level + "000";
  for (auto _ : state) {
    bool ok = true;
    double finish = 0;
    double drive = medianRun(play + " --autopilot", ok, &finish);
    double start = medianRun(play + " --seconds 0.02", ok);
    if (!ok || finish <= 0) state.SkipWithError("the autopilot did not finish the level");
    // The program quits half a second after the finish.
    double gameSeconds = finish + 0.5;
    bench::report(state, {gameSeconds / drive, gameSeconds / start, kBudget, bench::On::Measure,
                          bench::Holds::AtLeast, "x"});
  }
  state.SetLabel("x, level " + level);
}
BENCHMARK(BM_AutopilotWholeProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
