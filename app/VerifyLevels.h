// "rampdrive verify-levels": drives each level with the autopilot, headless, in parallel child
// processes, once per car model, and reports one line per level and car plus a summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct VerifyOptions {
  int from = 1, to = 490;
  std::string car = "all";  ///< a model name, "all", or "rotate" (level n drives model n mod 7)
  int jobs = 0;             ///< child processes at once; 0: one per core
  double seconds = 150;     ///< game seconds a run may take
  std::string solutions;    ///< folder for each level's winning script; empty: none
  int drawBudget = 0;       ///< > 0: every frame's draw calls are counted; more fails the check
};

// One autopilot run's outcome, read from its trace.
struct RunOutcome {
  std::string result;      ///< "finish", "crash", "gave up" or "timed out"
  double seconds = 0;      ///< run seconds at the outcome
  std::string detail;      ///< the touched object, or why the autopilot gave up
  int drawCalls = -1;      ///< the most draw calls of any frame ("stats" lines); -1: none counted
  double drawCallsAt = 0;  ///< run seconds of that frame
};

// Reads a child's trace text (one JSON object a line); unreadable lines are skipped.
RunOutcome readRunOutcome(const std::string& traceText);

// The seed whose level start picks model `carIndex` of `carCount` (the pick is the run's first
// random draw), searched upwards from `base`.
unsigned long long seedForCar(unsigned long long base, int carIndex, int carCount);

void addVerifyCommand(CLI::App& cmd, VerifyOptions& options);
// Exit status: 0 every run finished, 1 some did not, 2 a bad request.
int runVerifyCommand(const VerifyOptions& options, const char* argv0);

}  // namespace app
