// Level loading: reading and building the largest hand-made level as a share of a 20 ms budget
// ("budget_share"; 0.5 = 10 ms), beside the cost of parsing its JSON alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level/LevelAsset.h"
#include "platform/api/Log.h"
#include "platform/engine/Engine.h"
#include "scenes/BuildList.h"

namespace {

constexpr double kBudget = 0.020;  ///< seconds a level load may take

std::filesystem::path largestLevel() {
  std::filesystem::path best;
  std::uintmax_t size = 0;
  for (int n = 1; n <= 5; ++n) {
    std::filesystem::path p = LevelAsset::file(n);
    std::error_code ec;
    std::uintmax_t s = std::filesystem::file_size(p, ec);
    if (!ec && s > size) best = p, size = s;
  }
  return best;
}

// File read, both passes, the checks and the wake-up; the copy is destroyed again each time.
void BM_LoadLargestLevel(benchmark::State& state) {
  rd::Log::get().setStderrEnabled(false);
  content::registerComponentTypes();
  rd::Engine engine;
  std::filesystem::path file = largestLevel();
  for (auto _ : state) {
    LevelBuild level = LevelAsset::load(engine, file);
    if (!level.ok()) {
      state.SkipWithError(level.error.c_str());
      break;
    }
    engine.destroy(*level.root);
    engine.tick(1.0 / 60.0);
  }
  state.SetLabel(LevelAsset::displayName(file));
  state.counters["budget_share"] = benchmark::Counter(
      kBudget, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

// The JSON parse alone, so the share of building shows against it.
void BM_ParseLargestLevel(benchmark::State& state) {
  std::ifstream in(largestLevel());
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(s));
  state.counters["budget_share"] = benchmark::Counter(
      kBudget, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
