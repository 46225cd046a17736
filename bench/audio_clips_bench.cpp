// Making the generated clips, as seconds of sound made per second of work (higher is better;
// all five run at every start, so the total should stay far above 60).
#include <benchmark/benchmark.h>

#include "sounds/GameSounds.h"

namespace {

template <rd::AudioClip (*Make)()>
void BM_Make(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    rd::AudioClip clip = Make();
    seconds += clip.length();
    benchmark::DoNotOptimize(clip.samples.data());
  }
  state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void BM_MakeAll(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state)
    for (auto make : {sounds::makeEngineClip, sounds::makeCrashClip, sounds::makeGearClip,
                      sounds::makeReverseBeepClip, sounds::makeMusicClip})
      seconds += make().length();
  state.counters["sound_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Make<sounds::makeEngineClip>);
BENCHMARK(BM_Make<sounds::makeCrashClip>);
BENCHMARK(BM_Make<sounds::makeGearClip>);
BENCHMARK(BM_Make<sounds::makeReverseBeepClip>);
BENCHMARK(BM_Make<sounds::makeMusicClip>);
BENCHMARK(BM_MakeAll)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
