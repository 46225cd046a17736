// Lofted and turned surfaces face outwards: their triangles wind counter-clockwise seen from
// outside and their normals point out, as back-face culling and the lighting expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "vehicle/models/Loft.h"

namespace {

// Counts over the triangles of a convex mesh around `centre`: how many wind inwards and how
// many vertex normals point inwards.
struct Inward {
  int faces = 0, normals = 0;
};
Inward inward(const rd::Mesh& m, rd::Vec3 centre) {
  Inward n;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const rd::Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
    const rd::Vec3 w = rd::cross(b - a, c - a);
    if (w.length() > 1e-9f && rd::dot(w, (a + b + c) / 3.0f - centre) < 0) ++n.faces;
  }
  for (size_t v = 0; v < m.positions.size(); ++v)
    if (rd::dot(m.normals[v], m.positions[v] - centre) < 0) ++n.normals;
  return n;
}

TEST(Loft, LoftedAndTurnedSurfacesFaceOutwards) {
  std::vector<std::pair<float, float>> halfCircle, barrel;
  for (int i = 0; i <= 12; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 12;
    halfCircle.push_back({std::max(std::sin(a), 0.0f), -std::cos(a)});
  }
  barrel = {{0.2f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0.2f, 0.5f}};
  struct Case {
    const char* what;
    rd::Mesh mesh;
  } cases[] = {
      {"a ball turned from a half circle", content::lathe(halfCircle, 24)},
      {"a tyre-like ring", content::lathe(barrel, 20)},
      {"a rounded box lofted along z", content::loft({{-1, 0.6f, -0.4f, 0.4f, 5, 1},
                                                      {0, 0.7f, -0.5f, 0.5f, 5, 0.9f},
                                                      {1, 0.6f, -0.4f, 0.4f, 5, 1}},
                                                     14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.mesh.triangleCount(), 20u);
    const Inward n = inward(c.mesh, c.mesh.bounds().center());
    EXPECT_EQ(n.faces, 0);
    EXPECT_EQ(n.normals, 0);
  }
}

}  // namespace
