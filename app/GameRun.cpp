// A run of the game: services, store, trace, script, then frames until quit or --seconds, in a
// window (real frame times, capped at 60 per second) or headless (a fixed frame time).
#include "app/GameRun.h"

#include "scenes/StartupServices.h"
#include "state/Global.h"
#include "state/PrefKeys.h"
#include "state/SecurePrefs.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/AppTypes.h"
#include "app/DataDir.h"
#include "app/DesktopKeys.h"
#include "app/Overlays.h"
#include "app/RenderPipeline.h"
#include "app/ScriptPlayer.h"
#include "app/WindowPlatform.h"
#include "platform/api/Ads.h"
#include "platform/api/Analytics.h"
#include "platform/api/Audio.h"
#include "platform/api/Http.h"
#include "platform/api/Log.h"
#include "platform/api/NativePlugin.h"
#include "platform/api/PreferenceStore.h"
#include "platform/api/PreferenceStoreFactory.h"
#include "platform/crash/HeadlessPlugin.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/engine/TracedPreferenceStore.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/TouchDispatch.h"
#include "play/CarPick.h"
#include "scenes/BuildList.h"
#include "scenes/GameAssets.h"
#include "scenes/TestDriveScene.h"
#include "tools/autopilot/Autopilot.h"
#include "vehicle/models/CarModels.h"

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

// Writes the screenshot once the run reaches its time; ends a run that has no --seconds.
class ScreenshotTaker {
 public:
  ScreenshotTaker(const RunOptions& o, RenderPipeline& p) : options_(o), pipeline_(p) {}
  // After a frame: returns false when the run should stop with an error.
  bool afterFrame(rd::Engine& engine, int& status) {
    if (options_.screenshot.empty() || done_) return true;
    if (engine.clock().unscaledTime() + 1e-9 < options_.screenshotAt) return true;
    done_ = true;
    std::string error;
    if (!pipeline_.screenshot(options_.screenshot, error)) {
      std::cerr << "rampdrive: no screenshot: " << error << "\n";
      status = 2;
      return false;
    }
    if (options_.seconds < 0) engine.requestQuit();
    return true;
  }

 private:
  const RunOptions& options_;
  RenderPipeline& pipeline_;
  bool done_ = false;
};

bool timeUp(const RunOptions& o, rd::Engine& engine, double frame) {
  return o.seconds >= 0 && engine.clock().unscaledTime() + frame * 0.5 > o.seconds;
}

}  // namespace

int runGame(const RunOptions& options) {
  preparePlatform();
  std::optional<std::vector<ScriptStep>> steps;
  if (!options.script.empty()) {
    steps = loadScript(options.script);
    if (!steps) return 2;
  }
  if (!options.car.empty() && !content::findCarModel(options.car)) {
    std::cerr << "rampdrive: no car model '" << options.car
              << "'; the models are: " << content::carModelNames() << "\n";
    return 2;
  }
  if (options.play > 0 && options.testDrive) {
    std::cerr << "rampdrive: --play and --test-drive each choose where to start; give one\n";
    return 2;
  }
  if (!options.car.empty() && !options.testDrive) {
    std::cerr << "rampdrive: --car goes with --test-drive\n";
    return 2;
  }
  if (options.autopilot && (options.play <= 0 || !options.script.empty())) {
    std::cerr << "rampdrive: --autopilot drives a --play level and takes no --script\n";
    return 2;
  }
  if (!options.carModel.empty() && !content::findCarModel(options.carModel)) {
    std::cerr << "rampdrive: no car model '" << options.carModel
              << "'; the models are: " << content::carModelNames() << "\n";
    return 2;
  }
  forceCarPick(options.carModel);
  std::ofstream record;
  if (!options.record.empty()) {
    record.open(options.record, std::ios::binary | std::ios::trunc);
    if (!record) {
      std::cerr << "rampdrive: cannot write " << options.record << "\n";
      return 2;
    }
    record << "# rampdrive --headless --play " << options.play;
    if (options.seedGiven) record << " --seed " << options.seed;
    record << " --script <this file>\n";
  }
  if (!options.screenshot.empty() && options.screenshotAt < 0) {
    std::cerr << "rampdrive: --at takes a time from 0 seconds\n";
    return 2;
  }

  // Ads are simulated: placeholder widgets in a window, recorded calls headless.
  rd::setAdsBackend(options.headless ? rd::AdsBackendKind::Headless : rd::AdsBackendKind::Desktop);
  rd::AdOutcome outcome = rd::AdOutcome::Finished;
  if (!options.ads.empty() && rd::parseAdOutcome(options.ads, outcome))
    rd::setSimulatedAdOutcome(outcome);
  else if (options.headless)
    rd::setSimulatedAdOutcome(rd::AdOutcome::Finished);

  // Every random choice of the run follows --seed; without it each run differs.
  rd::Random::global().seed(options.seedGiven ? options.seed : std::random_device{}());

  rd::Engine engine;
  std::unique_ptr<rd::SdlWindow> window;
  std::unique_ptr<RenderPipeline> pipeline;
  std::string error;
  if (options.headless) {
    auto device = std::make_unique<rd::HeadlessDevice>();
    device->onRequest = [&engine](const std::string& request) {
      rd::traceEvent(engine, "device", {{"request", request}});
    };
    auto services = std::make_unique<rd::Services>(std::move(device));
    services->screen = {options.width, options.height};
    engine.setServices(std::move(services));
    pipeline = options.screenshot.empty()
                   ? nullPipeline()
                   : offscreenPipeline(options.width, options.height, options.gles, error);
  } else {
    rd::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.gles = options.gles;
    adjustWindowOptions(wo);
    window = rd::SdlWindow::open(wo, error);
    if (!window) {
      std::cerr << "rampdrive: " << error << "\n(run with --headless where there is no display)\n";
      return 2;
    }
    auto device = openWindowDevice(*window, options.sizeGiven);
    auto services = std::make_unique<rd::Services>(std::move(device));
    services->screen = {window->width(), window->height()};
    engine.setServices(std::move(services));
    pipeline = windowPipeline(*window, error);
  }
  if (!pipeline) {
    std::cerr << "rampdrive: cannot draw: " << error << "\n";
    return 2;
  }
  if (!options.trace.empty() && !engine.services().trace().open(options.trace)) {
    std::cerr << "rampdrive: cannot write the trace " << options.trace << "\n";
    return 2;
  }

  auto diskStore = rd::openPreferenceStore(prefsFile(dataDir(options.dataDir)));
  rd::TracedPreferenceStore store(*diskStore, engine);
  rd::setPrefs(&store);
  // Going to the background may be the last the game hears before the system ends it: what the
  // store holds is written then, in every scene.
  engine.addFocusListener([&store](bool focused) {
    if (!focused) store.flush();
  });
  auto audio = rd::openAudio(window ? rd::AudioOutput::Device : rd::AudioOutput::None);
  rd::setAudio(audio.get());
  auto analytics = window ? rd::openFileAnalytics(dataDir(options.dataDir) / "analytics.jsonl")
                          : rd::memoryAnalytics();
  rd::setAnalytics(analytics.get(), &engine);
  // The update check's downloads: the same curl client in a window and headless.
  auto http = openHttp();
  rd::setHttp(http.get());
  // The native plug-in: files and the crash handler in a window; recorded and traced headless.
  std::unique_ptr<rd::NativePlugin> plugin;
  if (window)
    plugin = openWindowPlugin(dataDir(options.dataDir));
  else
    plugin = std::make_unique<rd::HeadlessPlugin>(dataDir(options.dataDir), &engine);
  rd::setNativePlugin(plugin.get());

  auto physics = rd::installPhysics(engine);
  content::registerComponentTypes();
  app::registerTypes(rd::TypeRegistry::get());
  content::installGameAssets();
  content::addBuildList(engine);
  engine.scenes().addLoadedListener([&engine](const std::string& name, int) {
    rd::traceEvent(engine, "scene", {{"name", name}});
  });

  // Input stage order: window events, desktop keys, the script, then touches to buttons.
  DesktopKeys keys;
  if (window)
    engine.addInputStage([&window, &keys](rd::Engine& e) {
      window->pollEvents(e.services().input());
      e.services().screen = {window->width(), window->height()};
      for (const rd::KeyEvent& k : window->keyEvents())
        if (k.key == rd::GameKey::FullScreen && k.down)
          window->setFullScreen(!window->fullScreen());
      keys.apply(e, window->keyEvents());
      for (bool focused : window->focusChanges()) e.setAppFocus(focused);
    });
  ScriptPlayer player(steps ? std::move(*steps) : std::vector<ScriptStep>{});
  engine.addInputStage([&player](rd::Engine& e) { player.run(e); });
  std::unique_ptr<pilot::Autopilot> autopilot;
  if (options.autopilot) {
    autopilot = std::make_unique<pilot::Autopilot>(record.is_open() ? &record : nullptr);
    engine.addInputStage([&autopilot, &record](rd::Engine& e) {
      autopilot->step(e);
      // A moment after the outcome, so its trace lines and screens follow; the record ends the
      // same way, so its replay stops there too.
      if (autopilot->finished() && e.clock().unscaledTime() > autopilot->finishedAt() + 0.5 &&
          !e.quitRequested()) {
        e.requestQuit();
        if (record.is_open()) {
          char line[32];
          std::snprintf(line, sizeof line, "%.4f quit\n",
                        pilot::TouchPad::stamp(e.clock().unscaledTime()));
          record << line;
        }
      }
    });
  }
  rd::TouchDispatch touches;
  engine.addInputStage([&touches](rd::Engine& e) { touches.run(e); });
  engine.addRenderStage([&pipeline](rd::Engine& e) { pipeline->render(e); });

  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);

  // The start scene (or the test course, skipping consent and splash) is active before the
  // first frame.
  if (options.testDrive) {
    content::setTestDriveCar(options.car);
    engine.scenes().load(content::kTestDriveScene);
  } else if (options.play > 0) {
    // As the level grid does: the level goes under "LevelNum", then the game scene opens.
    rd::SecurePrefs::SetString(rd::PrefKeys::LevelNum, std::to_string(options.play),
                               rd::Global::prefPassword());
    rd::prefs().flush();
    content::startServicesForDirectPlay(engine);
    engine.scenes().load(content::kGamePlayScene);
  } else {
    engine.scenes().load(0);
  }
  engine.scenes().endOfFrame();

  int status = 0;
  ScreenshotTaker shot(options, *pipeline);
  using Clock = std::chrono::steady_clock;
  auto wallStart = Clock::now();
  if (window) {
    constexpr double kMinFrame = 1.0 / 60.0;
    auto last = Clock::now();
    double frame = kMinFrame;
    while (!engine.quitRequested() && !stopSignal && !window->quitRequested() &&
           !timeUp(options, engine, frame)) {
      engine.tick(frame);
      window->swap();
      if (!shot.afterFrame(engine, status)) break;
      // The cap holds 60 frames a second where vsync is off or faster.
      auto due = last + std::chrono::duration<double>(kMinFrame);
      if (Clock::now() < due) std::this_thread::sleep_until(due);
      auto now = Clock::now();
      frame = std::chrono::duration<double>(now - last).count();
      last = now;
    }
  } else {
    const double frame = 1.0 / options.fps;
    while (!engine.quitRequested() && !stopSignal && !timeUp(options, engine, frame)) {
      engine.tick(frame);
      if (!shot.afterFrame(engine, status)) break;
      if (options.realtime)
        std::this_thread::sleep_until(wallStart +
                                      std::chrono::duration<double>(engine.clock().unscaledTime()));
    }
  }
  if (autopilot) {
    if (!autopilot->finished())
      std::cout << "autopilot: timed out after " << engine.clock().time() << " s\n";
    else
      std::cout << "autopilot: " << autopilot->result() << " at " << autopilot->finishedAt() << " s"
                << (autopilot->reason().empty() ? "" : ": " + autopilot->reason()) << "\n";
    if (status == 0 && autopilot->result() != "finish") status = 1;
  }
  engine.shutdown();
  rd::setHttp(nullptr);
  rd::setAudio(nullptr);
  rd::setAnalytics(nullptr);
  rd::setNativePlugin(nullptr);
  if (!store.flush() && status == 0) status = 1;
  rd::setPrefs(nullptr);
  return status;
}

}  // namespace app
