// Lofted and turned surfaces with smooth normals.
#include "vehicle/models/Loft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float signedPow(float v, float e) {
  return std::copysign(std::pow(std::abs(v), e), v);
}

// Adds the triangles' face normals to their corners and normalises: smooth shading over
// shared vertices.
void smoothNormals(rd::Mesh& m, size_t firstVertex, size_t firstIndex) {
  for (size_t v = firstVertex; v < m.positions.size(); ++v) m.normals[v] = {};
  for (size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    rd::Vec3 n = rd::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    m.normals[a] += n;
    m.normals[b] += n;
    m.normals[c] += n;
  }
  for (size_t v = firstVertex; v < m.positions.size(); ++v) {
    rd::Vec3 n = m.normals[v].normalized();
    // A vertex that only touches degenerate triangles (a repeated point) faces away from the
    // axis of the body it belongs to.
    if (n.length() < 0.5f) n = rd::Vec3{0, m.positions[v].y, m.positions[v].z}.normalized();
    m.normals[v] = n.length() < 0.5f ? rd::Vec3{1, 0, 0} : n;
  }
}

void quad(rd::Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat cap over one ring (its points at `first`..), facing `normal`.
void cap(rd::Mesh& m, uint32_t first, int ring, rd::Vec3 normal) {
  rd::Vec3 centre;
  for (int i = 0; i < ring; ++i) centre += m.positions[first + i];
  centre = centre / static_cast<float>(ring);
  const auto base = static_cast<uint32_t>(m.positions.size());
  m.positions.push_back(centre);
  m.normals.push_back(normal);
  m.uvs.push_back({0.5f, 0.5f});
  for (int i = 0; i < ring; ++i) {
    m.positions.push_back(m.positions[first + i]);
    m.normals.push_back(normal);
    m.uvs.push_back({0.5f, 0.5f});
  }
  for (int i = 0; i < ring; ++i) {
    uint32_t a = base + 1 + i, b = base + 1 + (i + 1) % ring;
    // Wound counter-clockwise seen from the side the normal points to.
    rd::Vec3 n = rd::cross(m.positions[a] - centre, m.positions[b] - centre);
    if (rd::dot(n, normal) >= 0)
      m.indices.insert(m.indices.end(), {base, a, b});
    else
      m.indices.insert(m.indices.end(), {base, b, a});
  }
}

}  // namespace

float Curve::operator()(float x) const {
  if (keys_.empty()) return 0;
  if (x <= keys_.front().first) return keys_.front().second;
  if (x >= keys_.back().first) return keys_.back().second;
  size_t i = 1;
  while (keys_[i].first < x) ++i;
  const auto& k1 = keys_[i - 1];
  const auto& k2 = keys_[i];
  const auto& k0 = i >= 2 ? keys_[i - 2] : k1;
  const auto& k3 = i + 1 < keys_.size() ? keys_[i + 1] : k2;
  const float span = k2.first - k1.first;
  const float t = (x - k1.first) / span;
  // Tangents from the neighbours, scaled to this span (uneven key spacing stays smooth).
  const float m1 = (k2.second - k0.second) / std::max(k2.first - k0.first, 1e-6f) * span;
  const float m2 = (k3.second - k1.second) / std::max(k3.first - k1.first, 1e-6f) * span;
  const float t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * k1.second + (t3 - 2 * t2 + t) * m1 +
         (-2 * t3 + 3 * t2) * k2.second + (t3 - t2) * m2;
}

rd::Mesh loft(const std::vector<Section>& sections, int ringPoints) {
  rd::Mesh m;
  const int ring = std::max(ringPoints, 6);
  if (sections.size() < 2) return m;
  for (size_t s = 0; s < sections.size(); ++s) {
    const Section& c = sections[s];
    const float mid = (c.top + c.bottom) / 2, half = std::max((c.top - c.bottom) / 2, 0.005f);
    const float e = 2.0f / std::clamp(c.roundness, 2.0f, 12.0f);
    for (int i = 0; i < ring; ++i) {
      // Round the ring from the bottom centre, up the right side, over the top, down the left.
      const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(ring);
      const float ny = signedPow(std::sin(a), e);
      float x = c.halfWidth * signedPow(std::cos(a), e);
      if (ny > 0) x *= 1 - (1 - c.topTaper) * ny;
      m.positions.push_back({x, mid + half * ny, c.z});
      m.normals.push_back({});
      m.uvs.push_back({static_cast<float>(i) / static_cast<float>(ring),
                       static_cast<float>(s) / static_cast<float>(sections.size() - 1)});
    }
  }
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    for (int i = 0; i < ring; ++i) {
      const auto a = static_cast<uint32_t>(s * ring + i);
      const auto b = static_cast<uint32_t>(s * ring + (i + 1) % ring);
      // Counter-clockwise seen from outside: the ring runs anticlockwise seen from +z.
      quad(m, a, b, b + ring, a + ring);
    }
  }
  smoothNormals(m, 0, 0);
  cap(m, 0, ring, {0, 0, -1});
  cap(m, static_cast<uint32_t>((sections.size() - 1) * ring), ring, {0, 0, 1});
  return m;
}

rd::Mesh lathe(const std::vector<std::pair<float, float>>& profile, int segments,
               float (*radiusScale)(int segment, int point)) {
  rd::Mesh m;
  const int seg = std::max(segments, 6);
  const auto points = static_cast<int>(profile.size());
  for (int s = 0; s < seg; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(seg);
    for (int p = 0; p < points; ++p) {
      float r = profile[p].first * (radiusScale ? radiusScale(s, p) : 1.0f);
      m.positions.push_back({profile[p].second, r * std::cos(a), r * std::sin(a)});
      m.normals.push_back({});
      m.uvs.push_back({static_cast<float>(s) / static_cast<float>(seg),
                       static_cast<float>(p) / static_cast<float>(std::max(points - 1, 1))});
    }
  }
  for (int s = 0; s < seg; ++s) {
    const int n = (s + 1) % seg;
    for (int p = 0; p + 1 < points; ++p) {
      const auto a = static_cast<uint32_t>(s * points + p);
      const auto b = static_cast<uint32_t>(n * points + p);
      // The profile runs from -x to +x over the outside and the turn runs from +y to +z:
      // this winding is counter-clockwise seen from outside (the other way round was inside
      // out, so back-face culling showed a tyre's far inner wall instead of its tread).
      quad(m, a, b, b + 1, a + 1);
    }
  }
  smoothNormals(m, 0, 0);
  return m;
}

}  // namespace content
