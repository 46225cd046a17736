// The steps of a run that the desktop's loop (app/GameRun.cpp) and the page's
// (app/web/WebMain.cpp) share: the run's settings, the start scene, the autopilot's report and
// the frame statistics.
#pragma once

#include <string>

#include "app/RunOptions.h"

namespace rd {
class Engine;
class Services;
}  // namespace rd

namespace pilot {
class Autopilot;
}

namespace app {

class Overlays;

// The options the game code reads (rd::RunSettings), the ad outcome and the random seed:
// every random choice of the run follows --seed; without it each run differs.
void applyRunSettings(const RunOptions& options, rd::Services& services);

// The start scene (or the test course, or the --play level as the level grid opens it) is
// active before the first frame, in the stored quality; scene loads go to the trace.
// `overlays` (a window's F1 and F3) are made once the game's assets are in.
void openStartScene(const RunOptions& options, rd::Engine& engine, Overlays* overlays);

// "autopilot: finish at 31.2 s" (or its timeout); a run whose autopilot did not finish fails.
std::string autopilotReport(const pilot::Autopilot& autopilot, rd::Engine& engine, int& status);

// --frame-stats: the time spent computing and drawing frames, waits for the frame cap left out.
class FrameStats {
 public:
  void add(double milliseconds) {
    workMs_ += milliseconds;
    ++frames_;
  }
  long long frames() const { return frames_; }
  double workMs() const { return workMs_; }  ///< summed over all frames
  // "frame stats: 600 frames, 4.210 ms a frame"; empty before the first frame.
  std::string line() const;

 private:
  double workMs_ = 0;
  long long frames_ = 0;
};

}  // namespace app
