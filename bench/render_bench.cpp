// Offscreen frames of 200 boxes on a plane against a frame with only a camera: the draw calls
// and triangles of the full frame, and its time as a ratio to the empty one ("to_empty").
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/api/Log.h"
#include "platform/api/Renderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiDrawList.h"

namespace {

struct Bench {
  std::unique_ptr<rd::OffscreenContext> context;
  std::unique_ptr<rd::Renderer> renderer;
  rd::Engine engine;
  rd::Image pixels;

  explicit Bench(rd::OffscreenContext::Api api) {
    std::string error;
    context = rd::OffscreenContext::create(api, error);
    if (context) renderer = rd::createGlRenderer(context->loader(), error);
    if (!renderer) rd::Log::get().error("render bench: " + error);
    engine.services().screen = {640, 360};
    rd::GameObject& cam = engine.createObject("Camera");
    cam.transform.localPosition = {0, 12, -30};
    cam.transform.setLocalEulerAngles({25, 0, 0});
    cam.addComponent<rd::Camera>();
    rd::GameObject& sun = engine.createObject("Sun");
    sun.transform.setLocalEulerAngles({50, 30, 0});
    sun.addComponent<rd::Light>().shadows = rd::LightShadows::Soft;
  }

  void addBoxes(int count) {
    auto box = std::make_shared<const rd::Mesh>(rd::Mesh::box({1, 1, 1}));
    auto ground = std::make_shared<const rd::Mesh>(rd::Mesh::plane(60, 60));
    auto paint = rd::makeMaterial("Paint", {0.8f, 0.2f, 0.1f, 1});
    rd::GameObject& g = engine.createObject("Ground");
    auto& gr = g.addComponent<rd::MeshRenderer>();
    gr.mesh = ground;
    gr.materials = {rd::makeMaterial("Ground", {0.5f, 0.5f, 0.5f, 1})};
    for (int i = 0; i < count; ++i) {
      rd::GameObject& o = engine.createObject("Box");
      o.transform.localPosition = {static_cast<float>(i % 20) * 2.0f - 19.0f, 0.5f,
                                   static_cast<float>(i / 20) * 2.0f - 9.0f};
      auto& r = o.addComponent<rd::MeshRenderer>();
      r.mesh = box;
      r.materials = {paint};
    }
  }

  // Reading the pixels waits for the GPU, so the time covers the whole frame.
  void frame() {
    renderer->render(engine, rd::UiDrawList{});
    renderer->readPixels(pixels);
  }

  double secondsPerFrame(int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  }
};

void BM_BoxesFrame(benchmark::State& state) {
  auto api = state.range(0) ? rd::OffscreenContext::Api::Gles : rd::OffscreenContext::Api::GlCore;
  Bench empty(api);
  if (!empty.renderer) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  empty.frame();
  double emptySeconds = empty.secondsPerFrame(20);
  empty.renderer.reset();
  empty.context.reset();

  Bench full(api);
  full.addBoxes(200);
  full.frame();
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    full.frame();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  rd::RenderStats s = full.renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["to_empty"] = total / static_cast<double>(state.iterations()) / emptySeconds;
}
BENCHMARK(BM_BoxesFrame)->Arg(0)->Arg(1)->ArgNames({"gles"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
