// The built program's plug-in calls, headless: each traced as the start scene makes them.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace {
std::vector<std::string> calls(const test::TempDir& dir) {
  std::string trace = dir.file("trace.jsonl");
  auto r = test::runGame(
      {"--headless", "--seconds", "4", "--data-dir", dir.file("data"), "--trace", trace});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> out;
  for (auto& e : test::eventsOf(test::readTrace(trace), "native"))
    if (e["call"] != "getInt" && e["call"] != "putInt" && e["call"] != "apply")
      out.push_back(e["call"].get<std::string>() + (e["call"] == "CurrentLoadedScene"
                                                        ? " " + e["args"][0].get<std::string>()
                                                        : ""));
  return out;
}
}  // namespace

TEST(NativePluginRun, TheStartSceneStartsTheListenerAndAsksForTheHandlerTwice) {
  test::TempDir dir;
  // No answer to the consent dialog yet: no statistics.
  EXPECT_EQ(calls(dir),
            (std::vector<std::string>{"CurrentLoadedScene Start", "SetHandler", "SetHandler"}));
  // Agreed on an earlier start: the statistics go first, and the start goes on to the menu.
  ASSERT_EQ(test::runGame({"prefs", "set", "IsFirstTime", "1", "--data-dir", dir.file("data")})
                .status,
            0);
  EXPECT_EQ(calls(dir), (std::vector<std::string>{"SaveStatistics", "CurrentLoadedScene Start",
                                                  "CurrentLoadedScene Splash", "SetHandler",
                                                  "SetHandler", "CurrentLoadedScene main"}));
}
