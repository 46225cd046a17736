// Consent, as the built program honours it: nothing about the player or the device (the native
// plug-in's statistics, the device identifier, analytics lines) is recorded before the player
// agrees; after a decline the ads are non-personalised and analytics stay off for the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

using test::eventsOf;
using test::readTrace;
using test::runGame;
using test::TempDir;

namespace {

std::vector<nlohmann::json> run(const TempDir& dir, std::vector<std::string> args,
                                const std::string& script = "") {
  dir.write("script.txt", script);
  const std::string trace = dir.file("trace.jsonl");
  std::filesystem::remove(trace);
  args.insert(args.end(), {"--headless", "--data-dir", dir.file("data"), "--trace", trace,
                           "--script", dir.file("script.txt")});
  auto r = runGame(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return readTrace(trace);
}

size_t nativeCalls(const std::vector<nlohmann::json>& trace, const std::string& call) {
  size_t n = 0;
  for (auto& e : eventsOf(trace, "native")) n += e["call"] == call;
  return n;
}

// The "personalised" of the ads' start-up line; null when the ads did not start.
nlohmann::json adsPersonalised(const std::vector<nlohmann::json>& trace) {
  for (auto& e : eventsOf(trace, "ad"))
    if (e["op"] == "InitializeAds" && e.contains("personalised")) return e["personalised"];
  return nullptr;
}

TEST(ConsentRun, ADeclineRecordsNothingAboutTheDeviceAndAsksForNonPersonalisedAds) {
  TempDir dir;
  auto first = run(dir, {"--seconds", "5"}, "0.5 tap DeclineButton\n");
  EXPECT_EQ(nativeCalls(first, "SaveStatistics"), 0u);
  EXPECT_EQ(adsPersonalised(first), false);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "device-id"));

  // Still no answer but a decline: a level played (straight from the command line) sends no
  // analytics and its ads stay non-personalised.
  auto level = run(dir, {"--play", "1", "--seconds", "3"});
  EXPECT_TRUE(eventsOf(level, "analytics").empty());
  EXPECT_EQ(nativeCalls(level, "SaveStatistics"), 0u);
  EXPECT_EQ(adsPersonalised(level), false);
}

TEST(ConsentRun, AgreeingSavesTheStatisticsOnceAndTurnsAnalyticsOn) {
  TempDir dir;
  auto first = run(dir, {"--seconds", "2"}, "0.5 tap AgreeButton\n");
  EXPECT_EQ(nativeCalls(first, "SaveStatistics"), 1u);
  for (auto& e : eventsOf(first, "native")) {
    if (e["call"] != "SaveStatistics") continue;
    EXPECT_GE(e["t"].get<double>(), 0.5) << "statistics before the answer";
  }
  EXPECT_EQ(adsPersonalised(first), true);

  auto level = run(dir, {"--play", "1", "--seconds", "3"});
  EXPECT_FALSE(eventsOf(level, "analytics").empty());
  for (auto& e : eventsOf(level, "native")) {
    if (e["call"] == "SaveStatistics") {
      EXPECT_EQ(e["t"].get<double>(), 0.0) << "agreed before";
    }
  }
  EXPECT_EQ(adsPersonalised(level), true);
}

}  // namespace
