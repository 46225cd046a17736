// A sample of the committed solution scripts (tests/e2e/solutions): each replays through
// the built program, with the seed of its first line, to the finish with the car it names.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/RunProgram.h"

using test::eventsOf;
using test::readTrace;
using test::runGame;
using test::TempDir;

namespace {

class SolutionScript : public ::testing::TestWithParam<int> {};

TEST_P(SolutionScript, ReplaysToTheFinish) {
  const int level = GetParam();
  std::string file = std::string(RAMPDRIVE_SOURCE_DIR) + "/tests/e2e/solutions/" +
                     std::to_string(level) + ".script";
  std::ifstream in(file);
  ASSERT_TRUE(in) << "no solution " << file;
  std::string header;
  std::getline(in, header);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(header, m, std::regex(R"(^# level (\d+), car (\S+), seed (\d+):)")))
      << header;
  ASSERT_EQ(std::stoi(m[1]), level);
  TempDir dir;
  setenv("RAMPDRIVE_CONTENT_DIR", (std::string(RAMPDRIVE_SOURCE_DIR) + "/content").c_str(), 1);
  auto r = runGame({"--headless", "--play", std::to_string(level), "--seed", m[3], "--script", file,
                    "--data-dir", dir.file("data"), "--trace", dir.file("trace.jsonl"), "--seconds",
                    "130"});
  unsetenv("RAMPDRIVE_CONTENT_DIR");
  auto trace = readTrace(dir.file("trace.jsonl"));
  auto cars = eventsOf(trace, "car");
  ASSERT_FALSE(cars.empty()) << r.err;
  EXPECT_EQ(cars.front()["name"], m[2].str());
  auto outcome = eventsOf(trace, "outcome");
  ASSERT_EQ(outcome.size(), 1u) << "no outcome; last car line " << cars.back().dump();
  EXPECT_EQ(outcome[0]["result"], "finish") << outcome[0].dump();
}

// The first level and short ones from the early chapters (four car models among them, the
// six-wheeled one too), so the sample stays quick under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Sample, SolutionScript, ::testing::Values(1, 6, 7, 34, 75),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
