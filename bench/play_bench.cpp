// The game scene on the largest hand-written level: building the scene (controller, seven cars,
// screens and the level) against a 20 ms budget, and one frame of logic and physics with the car
// driving against a 1 ms budget ("of_budget" < 1 means within it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/api/Log.h"
#include "platform/api/PreferenceStoreFactory.h"
#include "platform/api/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/BuildList.h"
#include "scenes/GameAssets.h"
#include "scenes/StartupServices.h"
#include "state/Global.h"
#include "state/SecurePrefs.h"
#include "vehicle/direksiyon_v1.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBuildBudget = 0.020, kFrameBudget = 0.001;  ///< seconds

// The largest level file of the content folder.
int largestLevel() {
  int best = 1;
  std::uintmax_t size = 0;
  for (int n = 1; n <= 5; ++n) {
    std::error_code ec;
    auto s =
        std::filesystem::file_size(rd::contentPath("levels/" + std::to_string(n) + ".json"), ec);
    if (!ec && s > size) size = s, best = n;
  }
  return best;
}

struct Game {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rampdrive-play-bench";
  std::unique_ptr<rd::PreferenceStore> store;
  rd::Engine engine;
  std::unique_ptr<rd::PhysicsWorld> world;

  Game() {
    rd::Log::get().setStderrEnabled(false);
    std::filesystem::create_directories(dir);
    store = rd::openPreferenceStore(dir / "prefs.sqlite");
    rd::setPrefs(store.get());
    rd::SecurePrefs::SetString("LevelNum", std::to_string(largestLevel()),
                               rd::Global::prefPassword());
    content::registerComponentTypes();
    content::installGameAssets();
    engine.setServices(std::make_unique<rd::Services>(std::make_unique<rd::HeadlessDevice>()));
    world = rd::installPhysics(engine);
    content::addBuildList(engine);
    content::startServicesForDirectPlay(engine);
  }
  ~Game() {
    engine.shutdown();
    world.reset();
    rd::setPrefs(nullptr);
  }
  void open() {
    engine.scenes().load("game_play");
    engine.scenes().endOfFrame();
    engine.tick(kFrame);
  }
};

void BM_BuildGameScene(benchmark::State& state) {
  Game g;
  g.open();
  if (!g.engine.find("Spawn_Point")) state.SkipWithError("the level was not built");
  for (auto _ : state) g.open();
  state.counters["of_budget"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBuildBudget,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

void BM_DrivingFrame(benchmark::State& state) {
  Game g;
  g.open();
  if (rd::GameObject* o = g.engine.find("direksiyonControl"))
    if (auto* c = o->getComponent<direksiyon_v1>()) {
      c->setEnabled(false);
      c->gazStatus = true;
    }
  for (auto _ : state) g.engine.tick(kFrame);
  state.counters["of_budget"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
