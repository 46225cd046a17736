// The car's effects follow what it does (dust setting off, marks under hard braking, a burst at
// the finish, sparks on a knock) and never change how it drives.
#include <gtest/gtest.h>

#include "LevelCar.h"
#include "platform/physics/Rigidbody.h"
#include "state/PrefKeys.h"
#include "vehicle/cameras/CarSmoothFollow.h"
#include "vehicle/effects/CarEffects.h"

namespace {

struct Drive {
  rd::Vec3 end;
  int puffs = 0, marks = 0, bursts = 0;
};

// Sets off at full throttle, brakes hard from speed, then reaches the finish.
Drive drive(bool effects) {
  test::LevelCar d("flat.json", "bmw");
  EXPECT_TRUE(d.loaded());
  auto* fx = d.carObject().getComponent<CarEffects>();
  EXPECT_NE(fx, nullptr);
  if (!effects) fx->setEnabled(false);
  d.game().simulate(1.0);
  d.control().gazStatus = true;
  d.game().simulate(4.0);
  d.control().gazStatus = false;
  d.control().frenStatus = true;
  d.game().simulate(2.0);
  d.control().frenStatus = false;
  d.theCar().onfinish();
  d.game().simulate(1.0);
  d.theCar().onfinish();
  d.game().simulate(0.5);
  return {d.carObject().transform.position(), fx->puffs(), fx->marks(), fx->bursts()};
}

TEST(CarEffects, FollowTheDriveAndNeverChangeIt) {
  Drive with = drive(true), without = drive(false);
  EXPECT_GT(with.puffs, 0) << "dust when setting off";
  EXPECT_GT(with.marks, 0) << "skid marks under hard braking";
  EXPECT_EQ(with.bursts, 1) << "one burst at the finish, however often it is reported";
  EXPECT_EQ(without.puffs + without.marks + without.bursts, 0);
  // The same drive to the millimetre: the effects only look.
  EXPECT_NEAR(with.end.x, without.end.x, 1e-3f);
  EXPECT_NEAR(with.end.z, without.end.z, 1e-3f);
}

// A knock shakes the chase camera, unless the player asked for reduced motion.
TEST(CarEffects, AKnockMakesSparksOnceAndAGentleRollNone) {
  for (int reducedMotion : {0, 1}) {
    SCOPED_TRACE(reducedMotion);
    test::LevelCar d("flat.json", "car5");
    ASSERT_TRUE(d.loaded());
    d.game().prefs().setInt(rd::PrefKeys::REDUCEDMOTION, reducedMotion);
    auto& follow = d.game().engine().createObject("Main Camera").addComponent<CarSmoothFollow>();
    follow.target = d.carObject();
    auto* fx = d.carObject().getComponent<CarEffects>();
    auto* body = d.carObject().getComponent<rd::Rigidbody>();
    d.game().simulate(1.0);
    body->setVelocity({0, 0, 3});
    d.game().simulate(0.5);
    EXPECT_EQ(fx->knocks(), 0) << "rolling on is no knock";
    EXPECT_EQ(follow.shakeLeft(), 0.0f);
    body->setVelocity({0, 0, 20});
    d.game().frames(2);
    body->setVelocity({0, 0, 0});  // as against a wall
    d.game().frames(3);
    EXPECT_EQ(fx->knocks(), 1);
    if (reducedMotion == 1)
      EXPECT_EQ(follow.shakeLeft(), 0.0f) << "a steady view";
    else
      EXPECT_GT(follow.shakeLeft(), 0.0f) << "the view shakes";
  }
}

}  // namespace
