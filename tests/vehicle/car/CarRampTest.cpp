// Every car model at full throttle over the test course's high ramp and its jump: it climbs to
// the top, flies, lands on its wheels and drives on.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/CarDriveFixture.h"
#include "vehicle/models/CarModels.h"

namespace {

struct RampRun {
  float highest = 0;  ///< metres, the body's highest point
  float upAtEnd = 0;  ///< the body's up axis · world up at the end (1 upright)
  float zAtEnd = 0;   ///< metres
  float kmhAtEnd = 0;
};

RampRun driveFrom(const std::string& model, rd::Vec3 start, double seconds) {
  test::CarDrive d(model);
  d.theCar().transform().setPosition(start);
  d.game().simulate(0.5);
  d.control().gazStatus = true;
  RampRun r;
  double end = d.game().now() + seconds;
  while (d.game().now() < end) {
    d.game().frame();
    r.highest = std::max(r.highest, d.theCar().transform().position().y);
  }
  r.upAtEnd = d.theCar().transform().up().y;
  r.zAtEnd = d.theCar().transform().position().z;
  r.kmhAtEnd = d.theCar().cSpeed;
  return r;
}

class RampEveryModel : public ::testing::TestWithParam<std::string> {};

TEST_P(RampEveryModel, ClimbsTheHighRampAndLandsOnItsWheels) {
  // Ramp_high: 3 m up over 16 m, top edge at z = -82, 60 m right of the straight.
  RampRun r = driveFrom(GetParam(), {60, 0.7f, -140}, 11);
  EXPECT_GT(r.highest, 3.0f);
  EXPECT_GT(r.upAtEnd, 0.9f);
  EXPECT_GT(r.zAtEnd, -60.0f);
  EXPECT_GT(r.kmhAtEnd, 20.0f);
}

TEST_P(RampEveryModel, ClearsTheJumpAndDrivesOn) {
  // Kicker up to 2 m at z = -115, a gap, then the landing slope down to z = -94.
  RampRun r = driveFrom(GetParam(), {-60, 0.7f, -165}, 10);
  EXPECT_GT(r.highest, 2.3f);
  EXPECT_GT(r.upAtEnd, 0.9f);
  EXPECT_GT(r.zAtEnd, -85.0f);  // past the landing slope
  EXPECT_GT(r.kmhAtEnd, 20.0f);
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& m : content::carModels()) out.push_back(m.name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Models, RampEveryModel, ::testing::ValuesIn(names()),
                         [](const auto& p) { return p.param; });

}  // namespace
