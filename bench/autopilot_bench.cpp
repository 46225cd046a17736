// The autopilot's drive through a long level in a headless run of the built program, as
// verify-levels runs it (game scene, physics, touch control, autopilot; process start and level
// build included): simulated game seconds per wall second ("sim_s_per_wall_s"; 1 is real time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLongLevel = 490;
constexpr double kGameSeconds = 45;  ///< within the drive, before its finish

// The game program beside this one's folder: <build>/bench/autopilot_bench -> <build>/rampdrive.
fs::path gameProgram() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "rampdrive";
}

void AutopilotDrive(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "rampdrive-autopilot-bench";
  std::string command = gameProgram().string() + " --headless --play " +
                        std::to_string(kLongLevel) + " --autopilot --car-model car6pick" +
                        " --seed 490000 --seconds " + std::to_string(kGameSeconds) +
                        " --data-dir " + dir.string() + " > /dev/null 2>&1";
  double simulated = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    if (std::system(command.c_str()) == -1) state.SkipWithError("cannot start the game program");
    simulated += kGameSeconds;
  }
  fs::remove_all(dir);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(AutopilotDrive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
