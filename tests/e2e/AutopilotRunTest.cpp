// The autopilot through the built program: it drives small courses by touches alone (wheel or
// arrows), waits for a gate, reports a crash, and its recorded script replays the same drive.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseNames.h"
#include "support/RunProgram.h"

using test::eventsOf;
using test::readTrace;
using test::runGame;
using test::TempDir;

namespace {

using test::PrintTo;

std::string point(int n, double x, double z, const std::string& extra = "") {
  return R"({"name": "wp_)" + std::to_string(n) + R"(", "position": [)" + std::to_string(x) +
         ", 0, " + std::to_string(z) + R"(], "components": [{"RoutePoint": {"speed": 25)" + extra +
         "}}]}";
}

// Ground, spawn and a finish at (fx, fz); `more` adds objects (a Route among them).
std::string level(double fx, double fz, const std::string& more) {
  return R"({"name": "Course", "look": {"sun": {"rotation": [50, -30, 0]}}, "objects": [
    {"name": "Spawn_Point", "position": [0, 0.7, 0]},
    {"name": "Plane", "shape": "plane", "size": [80, 200], "position": [0, 0, 60]},
    {"name": "Finish_Point", "shape": "box", "size": [10, 4, 4], "trigger": true,
     "visible": false, "position": [)" +
         std::to_string(fx) + ", 2, " + std::to_string(fz) + "]}" + more + "]}";
}

// A wall across the straight line to the finish; the route bends round it.
const std::string kBend =
    level(10, 60,
          R"(, {"name": "Barrier", "shape": "box", "size": [12, 1.5, 1], "position": [0, 0.75, 32]},
       {"name": "Route", "children": [)" +
              point(1, 0, 12) + "," + point(2, 10, 24) + "," + point(3, 10, 44) + "]}");

// A sliding gate that opens at the start and is shut again (10 s to 20 s) when the car comes;
// the route stops before it until it slides open.
const std::string kGate =
    level(0, 115,
          R"(, {"name": "Gate_1", "position": [0, 0, 90],
      "rotation": [0, 90, 0], "children": [{"name": "gate_slide", "position": [0, 1.25, 0],
        "shape": "box", "size": [0.5, 2.5, 12],
        "components": [{"TweenPosition": {"from": [0, 1.25, 0], "to": [0, 1.25, 14],
                                          "duration": 3}},
                       {"mechanic_anm": {"anmType": 0, "tp": "Gate_1/gate_slide",
                                         "startPos_y": 0, "stopPos_y": 14}}]}]},
    {"name": "Route", "children": [)" +
              point(1, 0, 80, R"(, "waitFor": "Gate_1/gate_slide", "waitState": 1, "stop": true)") +
              "," + point(2, 0, 105) + "]}");

// No route: the autopilot heads straight for the finish, through the barrier.
const std::string kBlocked = level(
    0, 50,
    R"(, {"name": "Barrier", "shape": "box", "size": [12, 1.5, 1], "position": [0, 0.75, 25]})");

struct Drive {
  test::ProgramResult result;
  std::vector<nlohmann::json> trace;
};

Drive play(const TempDir& dir, const std::vector<std::string>& extra, const std::string& trace) {
  std::vector<std::string> args{
      "--headless", "--play",        "1",         "--seed", "11",    "--data-dir", dir.file("data"),
      "--trace",    dir.file(trace), "--seconds", "60",     "--fps", "30"};
  args.insert(args.end(), extra.begin(), extra.end());
  setenv("RAMPDRIVE_CONTENT_DIR", dir.path().c_str(), 1);
  Drive d{runGame(args), {}};
  unsetenv("RAMPDRIVE_CONTENT_DIR");
  d.trace = readTrace(dir.file(trace));
  return d;
}

std::string outcomeOf(const Drive& d) {
  auto o = eventsOf(d.trace, "outcome");
  return o.empty() ? "none"
                   : o.front()["result"].get<std::string>() + " " +
                         o.front()["object"].get<std::string>();
}

struct Case {
  const char* name;
  const std::string* course;
  int control;          ///< the stored steering mode: 0 wheel, 1 arrows
  const char* outcome;  ///< "<result> <object>"
  bool waits;           ///< the autopilot stops for a prop on the way
};

class AutopilotRun : public ::testing::TestWithParam<Case> {};

TEST_P(AutopilotRun, DrivesByTouchAndTheRecordReplaysTheSameDrive) {
  const Case& c = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  dir.write("levels/1.json", *c.course);
  if (c.control != 0) {
    auto set = runGame({"prefs", "set", "CONTROL", std::to_string(c.control), "--int", "--data-dir",
                        dir.file("data")});
    ASSERT_EQ(set.status, 0) << set.err;
  }
  Drive pilot = play(dir, {"--autopilot", "--record", dir.file("drive.script")}, "pilot.jsonl");
  EXPECT_EQ(outcomeOf(pilot), c.outcome) << pilot.result.out << pilot.result.err;
  EXPECT_EQ(pilot.result.status, std::string(c.outcome).starts_with("finish") ? 0 : 1);
  bool waited = false;
  for (auto& e : eventsOf(pilot.trace, "autopilot")) waited |= e.value("mode", "") == "wait";
  EXPECT_EQ(waited, c.waits);

  // The replay: the same car lines frame by frame up to the same outcome.
  Drive replay = play(dir, {"--script", dir.file("drive.script")}, "replay.jsonl");
  auto a = eventsOf(pilot.trace, "car"), b = eventsOf(replay.trace, "car");
  ASSERT_FALSE(a.empty());
  ASSERT_GE(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "car line " << i;
  auto oa = eventsOf(pilot.trace, "outcome"), ob = eventsOf(replay.trace, "outcome");
  ASSERT_EQ(oa.size(), 1u);
  ASSERT_EQ(ob.size(), 1u);
  EXPECT_EQ(oa[0], ob[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, AutopilotRun,
    ::testing::Values(Case{"BendByWheel", &kBend, 0, "finish Finish_Point", false},
                      Case{"BendByArrows", &kBend, 1, "finish Finish_Point", false},
                      Case{"GateWait", &kGate, 0, "finish Finish_Point", true},
                      Case{"NoRouteIntoBarrier", &kBlocked, 0, "crash Barrier", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
