// Every car model lands a fall on its wheels and drives on at full speed: dropped flat from
// 1.5, 2.5 and 3 m, and off a 3 m ledge at full speed. The suspension never lets a wheel's
// mount sink into the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "LevelCar.h"

namespace {

struct Drop {
  std::string model;
  float height;  ///< metres above the resting height
};

void PrintTo(const Drop& d, std::ostream* os) {
  *os << d.model << " from " << d.height << " m";
}

class FlatDrop : public ::testing::TestWithParam<Drop> {};

// Follows the car for `seconds`: its lowest body height, and whether a wheel mount ever sat
// inside the ground.
struct Watch {
  float lowest = 1e9f;
  bool mountInside = false;
};
void watch(test::LevelCar& d, double seconds, Watch& w) {
  double end = d.game().now() + seconds;
  while (d.game().now() < end) {
    d.game().frame();
    w.lowest = std::min(w.lowest, d.carObject().transform.position().y);
    w.mountInside = w.mountInside || d.wheelMountInsideCollider();
  }
}

TEST_P(FlatDrop, LandsOnItsWheelsAndDrivesOnAtFullSpeed) {
  const Drop& p = GetParam();
  float rest = 0;
  {
    test::LevelCar settled("flat.json", p.model);
    settled.game().simulate(2.0);
    rest = settled.carObject().transform.position().y;
  }
  test::LevelCar d("flat.json", p.model, rest - 0.7f + p.height);
  ASSERT_TRUE(d.loaded());
  Watch w;
  watch(d, 2.5, w);  // falls and settles
  const float landed = d.carObject().transform.position().y;
  d.control().gazStatus = true;
  float fastest = 0;
  double end = d.game().now() + 8.0;
  while (d.game().now() < end) {
    d.game().frame();
    fastest = std::max(fastest, d.bodyKmh());
    w.mountInside = w.mountInside || d.wheelMountInsideCollider();
  }
  std::printf("[figure] drop %s %.1f m: rest %.3f, lowest %.3f, landed at %.3f, %.1f km/h%s\n",
              p.model.c_str(), p.height, rest, w.lowest, landed, fastest,
              w.mountInside ? ", a mount in the ground" : "");
  EXPECT_FALSE(w.mountInside) << "a wheel's suspension ray started inside the ground";
  EXPECT_NEAR(landed, rest, 0.05f) << "the car sank after landing";
  EXPECT_GT(fastest, 30.0f);
  EXPECT_GT(d.carObject().transform.up().y, 0.9f);
}

std::vector<Drop> drops() {
  std::vector<Drop> out;
  for (const std::string& m : test::carModelNames())
    for (float h : {1.5f, 2.5f, 3.0f}) out.push_back({m, h});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Models, FlatDrop, ::testing::ValuesIn(drops()), [](const auto& p) {
  std::string n = p.param.model + "_" + std::to_string(static_cast<int>(p.param.height * 10));
  return n + "dm";
});

class LedgeDrop : public ::testing::TestWithParam<std::string> {};

TEST_P(LedgeDrop, DrivesOffA3mLedgeAtFullSpeedAndOn) {
  test::LevelCar d("ledge.json", GetParam());
  ASSERT_TRUE(d.loaded());
  d.game().simulate(1.0);
  d.control().gazStatus = true;
  // The ledge ends 78 m ahead: the car is at its speed cap long before.
  float kmhAtEdge = 0;
  ASSERT_TRUE(d.game().runUntil([&] { return d.carObject().transform.position().z > 40; }, 20))
      << "never reached the edge";
  kmhAtEdge = d.bodyKmh();
  Watch w;
  watch(d, 6.0, w);
  const rd::Vec3 at = d.carObject().transform.position();
  std::printf("[figure] ledge %s: %.1f km/h at the edge, lowest %.3f, %.1f km/h 6 s on%s\n",
              GetParam().c_str(), kmhAtEdge, w.lowest, d.bodyKmh(),
              w.mountInside ? ", a mount in the ground" : "");
  EXPECT_GT(kmhAtEdge, 35.0f);
  EXPECT_FALSE(w.mountInside) << "a wheel's suspension ray started inside the ground";
  EXPECT_GT(w.lowest, 0.2f) << "the body hit the ground";
  EXPECT_GT(d.bodyKmh(), 30.0f);
  EXPECT_GT(at.z, 70.0f);
  EXPECT_GT(d.carObject().transform.up().y, 0.9f);
  EXPECT_TRUE(d.contacts().empty() ||
              std::all_of(d.contacts().begin(), d.contacts().end(),
                          [](const std::string& n) { return n == "Plane" || n == "container_1"; }));
}

INSTANTIATE_TEST_SUITE_P(Models, LedgeDrop, ::testing::ValuesIn(test::carModelNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
