// "rampdrive verify-levels" on small courses: its lines, summary and exit status, bad requests,
// and the solution script it writes, which replays to the finish with the same car from its seed.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/CaseNames.h"
#include "support/RunProgram.h"

using test::eventsOf;
using test::readTrace;
using test::runGame;
using test::TempDir;

namespace {

using test::PrintTo;

// Ground, spawn, finish at z = 45; `blocked` puts a barrier across the way.
std::string course(bool blocked) {
  // The list is left open, without its closing bracket, so that the barrier can be appended. The
  // finish box is 4 deep around z = 45 and so reaches from z = 43 to 47.
  std::string objects = R"({"name": "Spawn_Point", "position": [0, 0.7, 0]},
    {"name": "Plane", "shape": "plane", "size": [60, 160], "position": [0, 0, 50]},
    {"name": "Finish_Point", "shape": "box", "size": [10, 4, 4], "trigger": true,
     "visible": false, "position": [0, 2, 45]},
    {"name": "Route", "children": [{"name": "wp_1", "position": [0, 0, 20],
      "components": [{"RoutePoint": {"speed": 30}}]}]})";
  // The added text starts with a comma because it continues the list. The box is 12 wide and
  // centred, covering x from -6 to 6 at z = 30, between the spawn and the finish; at 1.5 high and
  // centred at 0.75 it stands on the ground.
  if (blocked)
    objects += R"(, {"name": "Barrier", "shape": "box", "size": [12, 1.5, 1],
                     "position": [0, 0.75, 30]})";
  return R"({"name": "Check", "look": {"sun": {"rotation": [50, -30, 0]}}, "objects": [)" +
         objects + "]}";
}

// Takes the arguments by value because it puts the subcommand in front of them. The child process
// inherits the content folder through the environment; the variable is removed again so that it
// does not carry over into later runs of this test process.
test::ProgramResult verify(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "verify-levels");
  setenv("RAMPDRIVE_CONTENT_DIR", dir.path().c_str(), 1);
  auto r = runGame(args);
  unsetenv("RAMPDRIVE_CONTENT_DIR");
  return r;
}

// One request and what it should give. The name becomes part of the test's name, so it has to stay
// unique and free of spaces and punctuation.
struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* line;  ///< a regular expression one output line must match; empty: none
};

class VerifyLevels : public ::testing::TestWithParam<Case> {};

// Both courses are written for each case, level 1 open and level 2 blocked, and the arguments
// choose which are driven. A request for levels 1 to 2 with one car thus gives one finish and one
// failure.
TEST_P(VerifyLevels, ReportsEachRunAndTheSummary) {
  const Case& c = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  dir.write("levels/1.json", course(false));
  dir.write("levels/2.json", course(true));
  auto r = verify(dir, c.args);
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  if (*c.line) {
    EXPECT_TRUE(std::regex_search(r.out, std::regex(c.line))) << r.out;
  }
}

// Status 0 means that every requested run finished, 1 that some run failed, and 2 that the request
// itself was bad. The patterns use (.|\n)* to span lines, since a plain dot does not match a line
// end.
INSTANTIATE_TEST_SUITE_P(
    Requests, VerifyLevels,
    ::testing::Values(
        Case{"OneCar",
             {"--from", "1", "--to", "1", "--car", "bmw"},
             0,
             R"(\n +1  bmw +finish +[0-9.]+ s\n(.|\n)*1 of 1 runs finished, 0 failed)"},
        Case{"RotateTakesTheLevelsOwnModel",
             {"--from", "2", "--to", "2", "--car", "rotate"},
             1,
             R"(\n +2  mitsubishi +crash +[0-9.]+ s  touched Barrier\n)"},
        Case{"EveryCarByDefault",
             {"--from", "1", "--to", "1", "--jobs", "4"},
             0,
             R"(7 of 7 runs finished)"},
        Case{"AFailureNamesTheRun",
             {"--from", "1", "--to", "2", "--car", "car6pick"},
             1,
             R"(1 of 2 runs finished, 1 failed(.|\n)*failed: 2/car6pick)"},
        Case{"TimedOut",
             {"--from", "1", "--to", "1", "--car", "bmw", "--seconds", "2"},
             1,
             R"(\n +1  bmw +timed out)"},
        Case{"UnknownCar", {"--car", "tractor"}, 2, ""},
        Case{"FromAboveTo", {"--from", "5", "--to", "2"}, 2, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The solution's seed alone (no forced model) makes the level start pick its car.
class VerifyLevelsSolution : public ::testing::TestWithParam<const char*> {};

// Lets verify-levels drive the level and write a script, reads the car and seed from its first
// line, then replays the script in the game itself. The car event shows that the seed led to the
// same car, the outcome that the drive still finishes.
TEST_P(VerifyLevelsSolution, ReplaysWithTheSameCarFromTheSeed) {
  const char* car = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  dir.write("levels/1.json", course(false));
  {
    auto r = verify(
        dir, {"--from", "1", "--to", "1", "--car", car, "--solutions", dir.file("solutions")});
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream in(dir.file("solutions/1.script"));
    std::string header;
    std::getline(in, header);
    // The matches point into header, so header must stay alive and unchanged until the seed has
    // been passed on below.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(header, m, std::regex(R"(^# level 1, car (\S+), seed (\d+):)")))
        << header;
    EXPECT_EQ(m[1], car);
    // Set again because verify() removed the variable after its own run.
    setenv("RAMPDRIVE_CONTENT_DIR", dir.path().c_str(), 1);
    auto replay =
        runGame({"--headless", "--play", "1", "--seed", m[2], "--script",
                 dir.file("solutions/1.script"), "--data-dir", dir.file(std::string("data-") + car),
                 "--trace", dir.file("replay.jsonl"), "--seconds", "40"});
    // Comes before the assertions below, which leave the test at once on failure and would
    // otherwise leave the variable set.
    unsetenv("RAMPDRIVE_CONTENT_DIR");
    auto trace = readTrace(dir.file("replay.jsonl"));
    auto cars = eventsOf(trace, "car");
    ASSERT_FALSE(cars.empty());
    EXPECT_EQ(cars.front()["name"], car);
    auto outcome = eventsOf(trace, "outcome");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(outcome[0]["result"], "finish");
  }
}

// The car names double as test names, so a name added here must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cars, VerifyLevelsSolution, ::testing::Values("Dodge", "car7vosvos"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
