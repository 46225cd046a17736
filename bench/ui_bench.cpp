// The UI's per-frame work on a level-grid-sized screen (500 cells, each a sprite, a label and a
// lock), as widgets handled per second (higher is better). The frame budget wants layout plus
// draw list of such a screen well under a millisecond, i.e. above 1.5 M widgets per second;
// the draw list's texts make the second about twice the cost of the layout alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Backends.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameAssets.h"

namespace {

struct Screen {
  rd::Engine engine;
  int widgets = 0;
  Screen() {
    content::installGameAssets();
    engine.setServices(app::headlessServices(engine));
    rd::GameObject& viewObject = engine.createObject("LevelGrid");
    auto& view = viewObject.addComponent<rd::ScrollView>();
    view.width = 1100;
    view.height = 500;
    rd::GameObject& content = engine.createObject("content", &viewObject);
    view.content = rd::ObjectRef(content);
    for (int i = 0; i < 500; ++i) {
      rd::GameObject& cell = engine.createObject("LevelCell", &content);
      cell.transform.localPosition = {static_cast<float>(i % 10) * 110 - 500,
                                      200 - static_cast<float>(i / 10) * 110, 0};
      auto& back = cell.addComponent<rd::Sprite>();
      back.spriteName = "button_round";
      back.width = back.height = 100;
      rd::GameObject& text = engine.createObject("Label", &cell);
      auto& label = text.addComponent<rd::Label>();
      label.text = std::to_string(i + 1);
      label.width = 100;
      label.height = 40;
      rd::GameObject& lock = engine.createObject("lock", &cell);
      auto& l = lock.addComponent<rd::Sprite>();
      l.spriteName = "lock";
      l.width = l.height = 40;
      widgets += 3;
    }
  }
};

void BM_Layout(benchmark::State& state) {
  Screen s;
  for (auto _ : state) rd::layoutUi(s.engine);
  state.counters["widgets_per_s"] =
      benchmark::Counter(s.widgets, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LayoutAndDrawList(benchmark::State& state) {
  Screen s;
  rd::UiSystem ui;
  rd::UiDrawList list;
  for (auto _ : state) {
    ui.frame(s.engine, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["widgets_per_s"] =
      benchmark::Counter(s.widgets, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
