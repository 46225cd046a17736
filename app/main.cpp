// Entry point of the rampdrive program: the game, and the "prefs" tool for the saved state.
#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

#include "app/GameRun.h"
#include "app/PrefsCommand.h"
#include "app/VerifyLevels.h"
#include "menu/screens/UpdatePanel.h"
#include "platform/api/Device.h"

int main(int argc, char** argv) {
  CLI::App cli{"Rampdrive: a 3D car-stunt game"};
  cli.set_help_all_flag("--help-all", "Show every option of every command");

  app::RunOptions run;
  std::string size;
  cli.add_flag("--headless", run.headless,
               "Run with no window and no sound, on a fixed frame time");
  cli.add_flag("--realtime", run.realtime, "Pace a headless run to the wall clock");
  cli.add_option("--seconds", run.seconds, "Stop after this many seconds of game time")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--fps", run.fps, "Headless frames per second (default 60)")
      ->check(CLI::Range(1.0, 1000.0));
  cli.add_option("--size", size, "Screen or window size WxH in pixels (default 1280x720)");
  cli.add_option("--data-dir", run.dataDir, "Use this data folder instead of the default");
  cli.add_option("--script", run.script, "Play scripted input from this file");
  cli.add_option("--trace", run.trace, "Write what happens to this file, one JSON object a line");
  auto* seed = cli.add_option("--seed", run.seed, "Seed of every random choice of the run");
  cli.add_option("--ads", run.ads, "Simulated ad outcome: finished, skipped, failed or none")
      ->check(CLI::IsMember({"finished", "skipped", "failed", "none"}));
  cli.add_flag("--gles", run.gles, "Render with OpenGL ES 3.0 (the phones' renderer)");
  auto* shotOpt =
      cli.add_option("--screenshot", run.screenshot, "Write a PNG of the frame at --at seconds");
  cli.add_option("--at", run.screenshotAt, "Run seconds of the --screenshot frame (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(shotOpt);
  cli.add_flag("--test-drive", run.testDrive,
               "Drive a car on a flat test course with ramps and a jump");
  cli.add_option("--car", run.car, "The car model of --test-drive (default the first)");
  cli.add_option("--play", run.play, "Start the game scene at this level (1 to 490)")
      ->check(CLI::Range(1, 490));
  cli.add_flag("--autopilot", run.autopilot,
               "Drive the --play level by the autopilot, through the touch control");
  cli.add_option("--record", run.record, "Write the autopilot's touches to this --script file");
  // Hidden: the level check forces each car model in turn.
  cli.add_option("--car-model", run.carModel)->group("");
  std::string updateUrl;
  cli.add_option("--update-url", updateUrl,
                 "Fetch the update file from this http or https address for this run");

  app::PrefsOptions prefs;
  CLI::App* prefsCmd = cli.add_subcommand("prefs", "Read and edit the saved state");
  app::addPrefsCommand(*prefsCmd, prefs);

  app::VerifyOptions verify;
  CLI::App* verifyCmd = cli.add_subcommand(
      "verify-levels", "Drive every level by the autopilot with each car model and report");
  app::addVerifyCommand(*verifyCmd, verify);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (*prefsCmd) {
    if (prefs.dataDir.empty()) prefs.dataDir = run.dataDir;
    return app::runPrefsCommand(prefs);
  }
  if (*verifyCmd) return app::runVerifyCommand(verify, argc > 0 ? argv[0] : "rampdrive");
  if (!size.empty()) {
    std::smatch m;
    if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::cerr << "rampdrive: --size takes WxH, for example 1280x720\n";
      return 2;
    }
    run.width = std::stoi(m[1]);
    run.height = std::stoi(m[2]);
    run.sizeGiven = true;
  }
  run.seedGiven = seed->count() > 0;
  if (!updateUrl.empty()) {
    if (!rd::isOpenableUrl(updateUrl)) {
      std::cerr << "rampdrive: --update-url takes an http or https address\n";
      return 2;
    }
    content::setUpdateUrlOverride(updateUrl);
  }
  return app::runGame(run);
}
