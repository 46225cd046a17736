// Lamps laid on a body follow its surface: on a ball the lens stands just off the ball all over
// and faces out, the bezel sinks into it at its rim, and an outline larger than the surface
// still makes a drawable lamp.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "vehicle/models/LampShapes.h"
#include "vehicle/models/Loft.h"

namespace {

using content::LampShape;
using rd::Vec3;

// A ball of `radius` on the origin, turned about x from a half circle.
rd::Mesh ball(float radius) {
  std::vector<std::pair<float, float>> profile;
  for (int i = 0; i <= 16; ++i) {
    float a = std::numbers::pi_v<float> * static_cast<float>(i) / 16;
    profile.push_back({radius * std::max(std::sin(a), 0.0f), -radius * std::cos(a)});
  }
  return content::lathe(profile, 48);
}

TEST(LampShapes, ALampFollowsTheSurfaceItIsLaidOn) {
  const rd::Mesh surface = ball(1);
  struct Case {
    const char* what;
    Vec3 aim;
    float halfWidth, halfHeight, roundness, tilt;
  } cases[] = {
      {"straight on, round", {0, 0, 1}, 0.15f, 0.15f, 2, 0},
      {"wide and square", {0, 0, 1}, 0.3f, 0.1f, 8, 0},
      {"turned out and up, swept", {0.6f, 0.4f, 1}, 0.25f, 0.06f, 3, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LampShape s;
    s.aim = c.aim;
    s.centre = c.aim.normalized();  // on the ball
    s.halfWidth = c.halfWidth;
    s.halfHeight = c.halfHeight;
    s.roundness = c.roundness;
    s.tilt = c.tilt;
    content::Lamp lamp = content::shapeLamp(surface, s);
    ASSERT_EQ(lamp.lens.check(), "");
    ASSERT_EQ(lamp.bezel.check(), "");
    ASSERT_GT(lamp.lens.triangleCount(), 50u);
    for (size_t i = 0; i < lamp.lens.positions.size(); ++i) {
      const Vec3 p = lamp.lens.positions[i];
      // A few millimetres to two centimetres off the faceted ball, all over the lens.
      EXPECT_GT(p.length(), 0.997f);
      EXPECT_LT(p.length(), 1.022f);
      EXPECT_GT(rd::dot(lamp.lens.normals[i], p.normalized()), 0.8f) << "the lens faces out";
    }
    // The bezel's outer rim lies inside the ball's skin: no gap shows round the lamp.
    float deepest = 2;
    for (const Vec3& p : lamp.bezel.positions) deepest = std::min(deepest, p.length());
    EXPECT_LT(deepest, 1.0f);
  }
}

TEST(LampShapes, AnOutlinePastTheSurfaceStillMakesADrawableLamp) {
  LampShape s;
  s.centre = {0, 0, 0.1f};
  s.halfWidth = 0.5f;  // far wider than the ball
  s.halfHeight = 0.3f;
  content::Lamp lamp = content::shapeLamp(ball(0.1f), s);
  EXPECT_EQ(lamp.lens.check(), "");
  for (const Vec3& p : lamp.lens.positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
  for (const Vec3& n : lamp.lens.normals) ASSERT_NEAR(n.length(), 1.0f, 0.01f);
  // Nothing to hit at all: laid flat where the surface would be.
  content::Lamp flat = content::shapeLamp(rd::Mesh{}, s);
  EXPECT_EQ(flat.lens.check(), "");
  for (const Vec3& p : flat.lens.positions) EXPECT_NEAR(p.z, 0.1f, 0.02f);
}

}  // namespace
