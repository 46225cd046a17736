// A car that has stood still long enough for its body to rest is still moved and touched by the
// course's moving pieces: a lift carries it up and down, a sliding gate that reaches it is a
// contact, as for a car that drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "LevelCar.h"
#include "level/props/Updown.h"

namespace {

class CarOnMovingProps : public ::testing::TestWithParam<std::string> {};

TEST_P(CarOnMovingProps, RidesTheLiftUpAndDownAfterWaitingOnIt) {
  test::LevelCar d("lift.json", GetParam());
  ASSERT_TRUE(d.loaded());
  rd::GameObject* lift = d.find("Lift_Down_To_Up");
  ASSERT_NE(lift, nullptr);
  d.game().simulate(3.5);  // standing still well past the time a body takes to come to rest
  const float offset = d.carObject().transform.position().y - lift->transform.position().y;
  lift->getComponent<Updown>()->setEnabled(true);
  // 0.5 m/s up 2.5 m (5 s), 2 s at the top, 5 s down, 2 s at the bottom.
  float worst = 0, highest = -1e9f;
  double end = d.game().now() + 14.0;
  while (d.game().now() < end) {
    d.game().frame();
    float gap = d.carObject().transform.position().y - lift->transform.position().y - offset;
    worst = std::max(worst, std::fabs(gap));
    highest = std::max(highest, d.carObject().transform.position().y);
  }
  std::printf("[figure] lift %s: worst gap %.3f m, highest %.2f m\n", GetParam().c_str(), worst,
              highest);
  EXPECT_LT(worst, 0.15f) << "the car parted from the lift by " << worst << " m";
  EXPECT_GT(highest, 2.3f + offset);
  EXPECT_NEAR(d.carObject().transform.position().y, offset, 0.1f) << "not lowered with it";
  EXPECT_TRUE(d.contacts().empty()) << "touched " << d.contacts().front();
}

TEST_P(CarOnMovingProps, ASlidingGateThatReachesARestingCarTouchesIt) {
  test::LevelCar d("gate.json", GetParam());
  ASSERT_TRUE(d.loaded());
  rd::GameObject* gate = d.find("gate_slide");
  ASSERT_NE(gate, nullptr);
  // The gate rests 10 s, then slides from z = 14 to -14 in 3 s through where the car stands.
  d.game().simulate(9.5);
  ASSERT_TRUE(d.contacts().empty()) << "touched " << d.contacts().front();
  const rd::Vec3 before = d.carObject().transform.position();
  bool touched = d.game().runUntil(
      [&] { return std::count(d.contacts().begin(), d.contacts().end(), "gate_slide") > 0; }, 4.0);
  std::printf("[figure] gate %s: %s at %.2f s\n", GetParam().c_str(),
              touched ? "touched" : "passed through", d.game().now());
  EXPECT_TRUE(touched) << "the gate swept through the car without a contact";
  // The gate stops where it met the car instead of running on through it.
  d.game().simulate(2.0);
  const float leadingEdge = gate->transform.position().z - 5.0f;  // it slides towards -z
  EXPECT_GT(leadingEdge, before.z - 3.0f) << "the gate passed through the car";
}

INSTANTIATE_TEST_SUITE_P(Models, CarOnMovingProps, ::testing::ValuesIn(test::carModelNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
