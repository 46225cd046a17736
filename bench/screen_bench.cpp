// A rendered frame of the consent screen against an empty frame of the same 1280 x 720 offscreen
// target (llvmpipe here), budget 3x; "draw_calls" counts the consent frame's calls (UI included).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchBudget.h"
#include "platform/api/Log.h"
#include "platform/api/Renderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/GameAssets.h"

namespace {

constexpr double kFrameBudget = 3;  ///< consent frame / empty frame

struct Target {
  std::unique_ptr<rd::OffscreenContext> context;
  std::unique_ptr<rd::Renderer> renderer;
  explicit Target(bool gles) {
    std::string error;
    context = rd::OffscreenContext::create(
        gles ? rd::OffscreenContext::Api::Gles : rd::OffscreenContext::Api::GlCore, error);
    if (context) renderer = rd::createGlRenderer(context->loader(), error);
  }
};

// Seconds per frame of `engine` drawn `frames` times (one untimed frame first).
double secondsPerFrame(rd::Engine& engine, Target& t, int frames, int* drawCalls) {
  rd::UiSystem ui;
  rd::UiDrawList list;
  ui.frame(engine, list);
  t.renderer->render(engine, list);
  rd::Image sink;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    ui.frame(engine, list);
    t.renderer->render(engine, list);
  }
  t.renderer->readPixels(sink);  // waits for the GPU to finish the frames
  if (drawCalls) *drawCalls = t.renderer->stats().drawCalls;  // the UI's calls are among them
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void consentAgainstEmpty(benchmark::State& state, bool gles) {
  rd::Log::get().setStderrEnabled(false);
  Target t(gles);
  if (!t.renderer) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  rd::Engine empty;
  rd::Engine consent;
  content::registerComponentTypes();
  content::installGameAssets();
  content::addBuildList(consent);
  consent.scenes().load(0);
  consent.scenes().endOfFrame();
  consent.tick(1.0 / 60.0);
  int calls = 0;
  for (auto _ : state) {
    double e = secondsPerFrame(empty, t, 20, nullptr);
    double c = secondsPerFrame(consent, t, 20, &calls);
    bench::report(state,
                  {c * 1e3, e * 1e3, kFrameBudget, bench::On::Ratio, bench::Holds::AtMost, "ms"});
  }
  state.counters["draw_calls"] = calls;
}

void BM_ConsentFrameGl(benchmark::State& s) {
  consentAgainstEmpty(s, false);
}
void BM_ConsentFrameGles(benchmark::State& s) {
  consentAgainstEmpty(s, true);
}
BENCHMARK(BM_ConsentFrameGl)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsentFrameGles)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
