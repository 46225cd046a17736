// Desktop keys drive the on-screen controls through synthetic touches: the wheel turns while
// left or right is held and comes back when released; the gas pedal is held by its key.
#include <gtest/gtest.h>

#include "app/DesktopKeys.h"
#include "scenes/TestDriveScene.h"
#include "support/ContentGame.h"
#include "vehicle/direksiyon_v1.h"

namespace {

struct KeysOnTestDrive : ::testing::Test {
  test::ContentGame c{true};
  test::TestGame& g = c.game();
  app::DesktopKeys keys;
  std::vector<rd::KeyEvent> pending;

  KeysOnTestDrive() {
    g.engine().addInputStage([this](rd::Engine& e) {
      keys.apply(e, pending);
      pending.clear();
    });
    g.frames(2);  // past the start scene, which moves on by itself
    g.engine().scenes().load(content::kTestDriveScene);
    g.frames(3);
  }
  direksiyon_v1& control() { return *g.find("direksiyonControl")->getComponent<direksiyon_v1>(); }
  void hold(rd::GameKey k, bool down) {
    pending.push_back({k, down});
    g.frame();
  }
};

}  // namespace

TEST_F(KeysOnTestDrive, HeldArrowKeysTurnTheWheelBothWaysAndItReturns) {
  ASSERT_NE(g.find("direksiyonTexture"), nullptr) << "the wheel is the default control";
  struct Case {
    rd::GameKey key;
    float sign;
  };
  for (Case k : {Case{rd::GameKey::Right, 1.0f}, Case{rd::GameKey::Left, -1.0f}}) {
    hold(k.key, true);
    g.simulate(1.2);
    EXPECT_GT(control().difAngle * k.sign, 30.0f) << "held: near full lock";
    hold(k.key, false);
    g.simulate(1.0);
    EXPECT_NEAR(control().difAngle, 0.0f, 0.5f) << "released: the wheel comes back";
  }
}

TEST_F(KeysOnTestDrive, UpHoldsTheGasPedal) {
  hold(rd::GameKey::Up, true);
  g.frame();
  EXPECT_TRUE(control().gazStatus);
  hold(rd::GameKey::Up, false);
  g.frame();
  EXPECT_FALSE(control().gazStatus);
}
