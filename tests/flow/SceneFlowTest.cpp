// Splash timer, start-up sequence, loader and keep-alive markers over the game's scenes.
#include <gtest/gtest.h>

#include "flow/KeepAcrossScenes.h"
#include "flow/ScriptExcSequence.h"
#include "flow/dntDestroyed.h"
#include "flow/loadingCode.h"
#include "support/ContentGame.h"

using test::ContentGame;
using test::LogCapture;
using test::TestGame;

namespace {

// A game that has agreed and stands in "main" with its loader.
struct InMenu : ::testing::Test {
  // Must stay declared before g, which refers to the game inside it.
  ContentGame c{true};
  TestGame& g = c.game();
  // Uses EXPECT because GoogleTest's fatal assertions cannot be used in a constructor. The 5 s
  // limit covers the 3 s splash and the load.
  InMenu() {
    EXPECT_TRUE(g.runUntil([&] { return g.engine().scenes().activeName() == "main"; }, 5));
  }
  // Looks the object up on each call and does not check for null, so call it only while the scene
  // with "LOADER" is active.
  loadingCode& loader() { return *c.game().find("LOADER")->getComponent<loadingCode>(); }
  // Null while the object is inactive, which is how the tests tell a hidden loading screen from a
  // shown one.
  rd::GameObject* loaderBack() { return c.game().find("loaderBack"); }
};

}  // namespace

TEST(SplashController, LoadsMainThreeSecondsAfterItStartsWithoutInput) {
  ContentGame c(true);
  auto& g = c.game();
  ASSERT_TRUE(g.runUntil([&] { return g.engine().scenes().activeName() == "Splash"; }, 1));
  // Times are measured from here, the moment the splash is first seen. At 2.9 s it must still be
  // up; the switch is then due at 3 s plus the minimum number of load frames.
  double splashAt = g.now();
  EXPECT_TRUE(g.device().screenKeptOn());
  g.simulate(2.9);
  EXPECT_EQ(g.engine().scenes().activeName(), "Splash");
  ASSERT_TRUE(g.runUntil([&] { return g.engine().scenes().activeName() == "main"; }, 1));
  EXPECT_NEAR(g.now() - splashAt, 3.0 + rd::SceneManager::kMinLoadFrames * TestGame::kFrame, 0.1);
}

TEST_F(InMenu, LoaderShowsAtOnceHoldsItsBarThenFollowsTheLoad) {
  rd::ProgressBar* bar = loader().ldr.get();
  ASSERT_NE(bar, nullptr);
  bar->value = 0.25f;  // the bar's set-up value
  ASSERT_EQ(loaderBack(), nullptr) << "hidden until a load is asked for";
  // Slowed on purpose, so that the check for 1.0 below proves that openLevel resets the time
  // scale.
  g.engine().clock().setTimeScale(0.5f);
  // What a level cell of the menu's level selection does once its press feedback is over.
  loader().openLevel("game_play");
  EXPECT_NE(loaderBack(), nullptr) << "the loading screen shows at once";
  EXPECT_FLOAT_EQ(g.engine().clock().timeScale(), 1.0f);

  g.simulate(2.95);
  EXPECT_FLOAT_EQ(bar->value, 0.25f) << "the bar does not move for 3 s";
  EXPECT_EQ(g.engine().scenes().activeName(), "main");

  std::vector<float> seen;
  // A frame can switch scenes, so the name is checked again before the menu's loader and bar are
  // touched. The 10 s limit ends the loop if the load never completes.
  while (g.engine().scenes().activeName() == "main" && g.now() < 10) {
    g.frame();
    if (g.engine().scenes().activeName() == "main" && loader().isEn) seen.push_back(bar->value);
  }
  EXPECT_EQ(g.engine().scenes().activeName(), "game_play");
  ASSERT_GE(seen.size(), 3u);
  // seen[0] is the frame the load started in: the bar still holds its set-up value there.
  EXPECT_FLOAT_EQ(seen[0], 0.25f);
  // The first sample is left out, so a drop from the set-up value 0.25 to the load's first
  // progress does not count as moving backwards.
  EXPECT_TRUE(std::is_sorted(seen.begin() + 1, seen.end())) << ::testing::PrintToString(seen);
  EXPECT_GT(seen.back(), seen.front()) << "the bar followed the load";
}

TEST_F(InMenu, SecondRequestWithinTheWaitLoadsTheNewerName) {
  loader().openLevel("game_play");
  g.simulate(1.0);
  loader().openLevel("main");
  g.simulate(5.0);
  EXPECT_EQ(g.sceneHistory().back(), "main");
  // Looking only at the last scene would miss "game_play" being loaded first and then replaced by
  // "main".
  EXPECT_EQ(std::count(g.sceneHistory().begin(), g.sceneHistory().end(), "game_play"), 0);
}

TEST_F(InMenu, UnknownSceneLeavesTheLoadingScreenUp) {
  LogCapture log(rd::LogLevel::Error);
  loader().openLevel("no_such_scene");
  // Four seconds go past the 3 s wait, so the load is really attempted. The single log entry shows
  // that it is not retried each frame.
  g.simulate(4.0);
  EXPECT_EQ(g.engine().scenes().activeName(), "main");
  EXPECT_NE(loaderBack(), nullptr);
  EXPECT_EQ(log.count("no_such_scene"), 1u);
}

TEST_F(InMenu, MissingBarOnlyStopsTheBarUpdates) {
  // The bar is hidden until a load is asked for, so it has to be looked up among the inactive
  // objects too.
  g.engine().destroy(*g.engine().findIncludingInactive("ldr"));
  loader().openLevel("game_play");
  EXPECT_TRUE(g.runUntil([&] { return g.engine().scenes().activeName() == "game_play"; }, 5));
}

TEST(ScriptExcSequence, SwitchesItsObjectOnThenLoadsMain) {
  TestGame g;
  g.addScene("boot", [](rd::SceneBuilder& b) {
    rd::GameObject& ads = b.create("AdController");
    // Starts inactive, so find() gives null until the sequence switches it on through the
    // reference set below.
    ads.setActive(false);
    b.create("StartUp").addComponent<ScriptExcSequence>().adController = rd::ObjectRef(ads);
  });
  g.addScene("main", [](rd::SceneBuilder& b) { b.create("Menu"); });
  g.startAt(0);
  // The checks bracket each step: at 0.45 s the object is still off, at 0.55 s it is on, and at
  // 1.15 s "boot" is still active. The load is due at about 1.2 s.
  g.simulate(0.45);
  EXPECT_EQ(g.find("AdController"), nullptr);
  g.simulate(0.1);
  EXPECT_NE(g.find("AdController"), nullptr) << "on after 0.5 s";
  g.simulate(0.6);
  EXPECT_EQ(g.engine().scenes().activeName(), "boot");
  ASSERT_TRUE(g.runUntil([&] { return g.engine().scenes().activeName() == "main"; }, 1));
  EXPECT_NEAR(g.now(), 1.2 + rd::SceneManager::kMinLoadFrames * TestGame::kFrame, 0.06);
}

TEST(KeepAliveMarkers, BothKeepTheirWholeObjectAcrossLoads) {
  TestGame g;
  g.addScene("one", [](rd::SceneBuilder& b) {
    rd::GameObject& holder = b.create("Holder");
    // The marker sits on the middle of three nested objects, so the test shows both directions:
    // the child Speaker comes along, while the parent Holder goes with its scene.
    rd::GameObject& music = b.create("DontDestroySound", &holder);
    b.create("Speaker", &music);
    music.addComponent<dntDestroyed>();
    b.create("Ads").addComponent<KeepAcrossScenes>();
    // Carries no marker, as the counterpart that must be gone after the load.
    b.create("SceneOnly");
  });
  g.addScene("two", [](rd::SceneBuilder& b) { b.create("Other"); });
  g.startAt(0);
  g.engine().scenes().load("two");
  g.frame();
  EXPECT_NE(g.find("DontDestroySound"), nullptr);
  EXPECT_NE(g.find("DontDestroySound")->child("Speaker"), nullptr);
  EXPECT_EQ(g.find("DontDestroySound")->parent(), nullptr) << "kept objects become roots";
  EXPECT_NE(g.find("Ads"), nullptr);
  EXPECT_EQ(g.find("SceneOnly"), nullptr);
  EXPECT_EQ(g.find("Holder"), nullptr);
}
