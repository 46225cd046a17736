// The generated car meshes: drawable, within the triangle budget, every material slot in use, and
// each model told apart from the others by its side silhouette alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "vehicle/models/CarMeshes.h"
#include "vehicle/models/CarModels.h"

namespace {

using content::CarModel;

constexpr size_t kTriangleBudget = 6000;  ///< a whole car: body and every wheel
constexpr int kBuckets = 16;

std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (const CarModel& m : content::carModels()) names.push_back(m.name);
  return names;
}

class EveryModelMesh : public ::testing::TestWithParam<std::string> {
 protected:
  const CarModel& model = *content::findCarModel(GetParam());
  rd::Mesh body = content::carBodyMesh(model);
  rd::Mesh wheel = content::carWheelMesh(model);
};

TEST_P(EveryModelMesh, IsDrawableWithUnitNormals) {
  for (const rd::Mesh* m : {&body, &wheel}) {
    EXPECT_EQ(m->check(), "");
    for (const rd::Vec3& n : m->normals) ASSERT_NEAR(n.length(), 1.0f, 0.01f);
  }
}

TEST_P(EveryModelMesh, StaysWithinTheTriangleBudget) {
  size_t wheels = model.sixWheels ? 6 : 4;
  EXPECT_LE(body.triangleCount() + wheels * wheel.triangleCount(), kTriangleBudget);
  // Curved, not a handful of boxes.
  EXPECT_GT(body.triangleCount(), 1000u);
}

TEST_P(EveryModelMesh, UsesPaintGlassTrimLampAndBezelSlots) {
  auto ranges = body.drawRanges();
  ASSERT_EQ(ranges.size(), 6u);
  for (int slot : {content::kPaintSlot, content::kGlassSlot, content::kTrimSlot, content::kLampSlot,
                   content::kTailSlot, content::kBezelSlot})
    EXPECT_GT(ranges[slot].indexCount, 0u) << "slot " << slot;
  ASSERT_EQ(wheel.drawRanges().size(), 2u);
}

TEST_P(EveryModelMesh, FitsTheModelsSize) {
  rd::Bounds b = body.bounds();
  EXPECT_NEAR(b.size().z, model.size.z, 0.35f);
  EXPECT_LE(b.size().x, model.size.x + 0.3f);
  // The wheel arches leave the tyres room: no body vertex hangs inside a wheel's upper half.
  for (const rd::Vec3& p : body.positions)
    for (float axle : {model.frontAxle, model.rearAxle}) {
      float dz = p.z - axle, dy = p.y + model.suspension * 0.5f;
      bool overWheel = std::abs(p.x) < model.track / 2 - model.wheelWidth / 2 ? false : true;
      if (overWheel && dy > 0.05f && std::hypot(dz, dy) < model.wheelRadius * 0.98f)
        ADD_FAILURE() << "body inside the wheel at " << p.x << ", " << p.y << ", " << p.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryModelMesh, ::testing::ValuesIn(modelNames()),
                         [](const auto& p) { return p.param; });

// The highest point of the body along its length, in shares of its length and height.
std::array<float, kBuckets> sideSilhouette(const rd::Mesh& body) {
  rd::Bounds b = body.bounds();
  std::array<float, kBuckets> top{};
  top.fill(0);
  for (const rd::Vec3& p : body.positions) {
    int i = std::clamp(static_cast<int>((p.z - b.min.z) / b.size().z * kBuckets), 0, kBuckets - 1);
    top[i] = std::max(top[i], (p.y - b.min.y) / b.size().z);
  }
  return top;
}

TEST(CarSilhouettes, EveryModelDiffersFromEveryOther) {
  const auto& models = content::carModels();
  std::vector<std::array<float, kBuckets>> shapes;
  for (const CarModel& m : models) shapes.push_back(sideSilhouette(content::carBodyMesh(m)));
  for (size_t a = 0; a < models.size(); ++a)
    for (size_t b = a + 1; b < models.size(); ++b) {
      float most = 0;
      for (int i = 0; i < kBuckets; ++i)
        most = std::max(most, std::abs(shapes[a][i] - shapes[b][i]));
      EXPECT_GT(most, 0.02f) << models[a].name << " and " << models[b].name
                             << " have nearly the same side view";
    }
}

}  // namespace
