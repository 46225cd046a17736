// Every car model on a flat fixture (a large slab, the car far from its middle, where rays once
// landed centimetres off and the car turned one way tighter than the other): the brake pedal and
// the brake after the finish stop it from its speed cap in a few seconds, measured from where the
// body goes; full-lock circles to the left and to the right have the same radius and speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "LevelCar.h"

namespace {

class FlatEveryModel : public ::testing::TestWithParam<std::string> {};

// Drives to the cap, then runs `stop` and gives the seconds and metres until the body moves
// less than 0.5 km/h over a tenth of a second (from its positions, not its wheels).
struct Stop {
  double seconds = -1;
  float metres = 0;
};
template <class F>
Stop stopFromCap(test::LevelCar& d, F stop) {
  d.game().simulate(1.0);
  d.control().gazStatus = true;
  EXPECT_TRUE(d.game().runUntil([&] { return d.theCar().cSpeed >= 39.5f; }, 15.0));
  d.game().simulate(0.5);
  stop();
  const rd::Vec3 start = d.carObject().transform.position();
  const double t0 = d.game().now();
  std::vector<rd::Vec3> recent{start};
  while (d.game().now() < t0 + 30.0) {
    d.game().frames(6);
    rd::Vec3 p = d.carObject().transform.position();
    float kmh = (p - recent.back()).length() / 0.1f * 3.6f;
    recent.push_back(p);
    if (kmh < 0.5f) return {d.game().now() - t0 - 0.1, (p - start).length()};
  }
  return {};
}

TEST_P(FlatEveryModel, BrakePedalStopsFromFortyWithinTwoAndAHalfSeconds) {
  test::LevelCar d("flat.json", GetParam());
  ASSERT_TRUE(d.loaded());
  Stop s = stopFromCap(d, [&] { d.control().frenStatus = true; });
  std::printf("[figure] brake %s: %.2f s, %.1f m\n", GetParam().c_str(), s.seconds, s.metres);
  ASSERT_GE(s.seconds, 0) << "still rolling after 30 s";
  EXPECT_LE(s.seconds, 2.5);
  EXPECT_GT(d.carObject().transform.up().y, 0.9f) << "the stop turned the car over";
}

TEST_P(FlatEveryModel, FinishBrakeStopsTheCarWithinAFewSeconds) {
  test::LevelCar d("flat.json", GetParam());
  ASSERT_TRUE(d.loaded());
  // The gas pedal stays held: after the finish the car no longer drives.
  Stop s = stopFromCap(d, [&] { d.theCar().onfinish(); });
  std::printf("[figure] finish brake %s: %.2f s, %.1f m\n", GetParam().c_str(), s.seconds,
              s.metres);
  ASSERT_GE(s.seconds, 0) << "still rolling after 30 s";
  EXPECT_LE(s.seconds, 5.0);
}

// Full lock one way: the radius of the path and the body's mean speed over 10 s on the circle.
struct Circle {
  float radius = 0, kmh = 0, turned = 0;
};
Circle circle(const std::string& model, float steer) {
  test::LevelCar d("flat.json", model);
  d.game().simulate(1.0);
  d.control().difAngle = steer;
  d.control().gazStatus = true;
  d.game().simulate(6.0);  // onto the circle
  std::vector<rd::Vec3> path;
  float last = d.theCar().heading();
  Circle c;
  float length = 0;
  for (int i = 0; i < 600; ++i) {
    d.game().frame();
    rd::Vec3 p = d.carObject().transform.position();
    if (!path.empty()) length += std::hypot(p.x - path.back().x, p.z - path.back().z);
    path.push_back(p);
    float h = d.theCar().heading();
    c.turned += std::remainder(h - last, 360.0f);
    last = h;
  }
  rd::Vec3 mid;
  for (auto& p : path) mid += p;
  mid = mid / static_cast<float>(path.size());
  for (auto& p : path) c.radius += std::hypot(p.x - mid.x, p.z - mid.z);
  c.radius /= static_cast<float>(path.size());
  c.kmh = length / 10.0f * 3.6f;
  return c;
}

TEST_P(FlatEveryModel, FullLockCirclesAgreeLeftAndRight) {
  Circle left = circle(GetParam(), -45.0f), right = circle(GetParam(), 45.0f);
  std::printf("[figure] circle %s: left %.2f m %.1f km/h, right %.2f m %.1f km/h\n",
              GetParam().c_str(), left.radius, left.kmh, right.radius, right.kmh);
  EXPECT_LT(left.turned, -360.0f);
  EXPECT_GT(right.turned, 360.0f);
  EXPECT_NEAR(left.radius, right.radius, 0.02f * right.radius);
  EXPECT_NEAR(left.kmh, right.kmh, 0.02f * right.kmh);
}

INSTANTIATE_TEST_SUITE_P(Models, FlatEveryModel, ::testing::ValuesIn(test::carModelNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
