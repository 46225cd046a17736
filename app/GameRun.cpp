// The frame loop of a run: services, store, trace, script, then ticks until done.
#include "app/GameRun.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/DataDir.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/BuildList.h"
#include "platform/api/Log.h"
#include "platform/api/PreferenceStore.h"
#include "platform/api/PreferenceStoreFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/ui/TouchDispatch.h"

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void onStopSignal(int) {
  stopSignal = 1;
}

std::optional<std::vector<ScriptStep>> loadScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "rampdrive: cannot read the script " << path << "\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto steps = parseScript(text.str(), path, error);
  if (!steps) std::cerr << "rampdrive: " << error << "\n";
  return steps;
}

}  // namespace

int runGame(const RunOptions& options) {
  if (!options.headless) {
    std::cerr << "rampdrive: the game window comes with a later build; for now run it headless,\n"
                 "for example: rampdrive --headless --seconds 5 --trace /dev/stdout\n";
    return 2;
  }
  std::optional<std::vector<ScriptStep>> steps;
  if (!options.script.empty()) {
    steps = loadScript(options.script);
    if (!steps) return 2;
  }

  rd::Engine engine;
  auto device = std::make_unique<rd::HeadlessDevice>();
  rd::HeadlessDevice* headlessDevice = device.get();
  auto services = std::make_unique<rd::Services>(std::move(device));
  services->screen = {options.width, options.height};
  engine.setServices(std::move(services));
  if (!options.trace.empty() && !engine.services().trace().open(options.trace)) {
    std::cerr << "rampdrive: cannot write the trace " << options.trace << "\n";
    return 2;
  }
  headlessDevice->onRequest = [&engine](const std::string& request) {
    rd::traceEvent(engine, "device", {{"request", request}});
  };

  auto store = rd::openPreferenceStore(prefsFile(dataDir(options.dataDir)));
  rd::setPrefs(store.get());

  content::registerComponentTypes();
  content::addBuildList(engine);
  engine.scenes().addLoadedListener([&engine](const std::string& name, int) {
    rd::traceEvent(engine, "scene", {{"name", name}});
  });

  ScriptPlayer player(steps ? std::move(*steps) : std::vector<ScriptStep>{});
  engine.addInputStage([&player](rd::Engine& e) { player.run(e); });
  rd::TouchDispatch touches;
  engine.addInputStage([&touches](rd::Engine& e) { touches.run(e); });

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  // The start scene is active before the first frame.
  engine.scenes().load(0);
  engine.scenes().endOfFrame();

  const double frame = 1.0 / options.fps;
  auto wallStart = std::chrono::steady_clock::now();
  while (!engine.quitRequested() && !stopSignal) {
    if (options.seconds >= 0 && engine.clock().unscaledTime() + frame * 0.5 > options.seconds)
      break;
    engine.tick(frame);
    if (options.realtime) {
      auto due = wallStart + std::chrono::duration<double>(engine.clock().unscaledTime());
      std::this_thread::sleep_until(due);
    }
  }
  engine.shutdown();
  bool flushed = store->flush();
  rd::setPrefs(nullptr);
  return flushed ? 0 : 1;
}

}  // namespace app
