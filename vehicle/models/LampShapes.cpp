// Lamps laid on a body by casting rays at it from in front of the lamp: each ring of the
// outline lands on the surface and stands off it along the surface's normal.
#include "vehicle/models/LampShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {

namespace {

constexpr int kSegments = 16;  // a multiple of 4: the outline's corners fall on points

// Rings of the lens from its middle out, with how far each stands off the body (metres): a
// raised bulb, a shallow reflector bowl round it, the lens's rim.
constexpr std::array<std::pair<float, float>, 6> kLensRings = {{{0.0f, 0.017f},
                                                                {0.2f, 0.015f},
                                                                {0.4f, 0.009f},
                                                                {0.55f, 0.006f},
                                                                {0.8f, 0.008f},
                                                                {1.0f, 0.005f}}};
// The bezel: from over the lens's rim, up to its lip and down into the paint.
constexpr std::array<std::pair<float, float>, 3> kBezelRings = {
    {{0.97f, 0.012f}, {1.08f, 0.013f}, {1.24f, -0.004f}}};

float signedPow(float v, float e) {
  return std::copysign(std::pow(std::abs(v), e), v);
}

struct Frame {
  rd::Vec3 right, up, aim;
};

Frame frameOf(const LampShape& s) {
  Frame f;
  f.aim = s.aim.normalized();
  f.right = rd::cross(rd::Vec3{0, 1, 0}, f.aim).normalized();
  f.up = rd::cross(f.aim, f.right);
  return f;
}

// The outline's point at `segment`, scaled by `ring` (1: the outline), across the aim.
std::pair<float, float> outline(const LampShape& s, int segment, float ring) {
  const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
  const float e = 2.0f / std::max(s.roundness, 2.0f);
  const float x = s.halfWidth * ring * signedPow(std::cos(a), e);
  const float y = s.halfHeight * ring * signedPow(std::sin(a), e);
  const float c = std::cos(s.tilt), n = std::sin(s.tilt);
  return {x * c - y * n, x * n + y * c};
}

// Where a ray from `from` along `direction` first meets the front of one of the listed
// triangles (each by its first index) of `surface`, with the surface's smooth normal there;
// false when it meets none.
bool hitTriangles(const rd::Mesh& surface, const std::vector<uint32_t>& firsts, rd::Vec3 from,
                  rd::Vec3 direction, rd::Vec3& point, rd::Vec3& normal) {
  float best = 1e30f;
  for (const uint32_t i : firsts) {
    const uint32_t ia = surface.indices[i], ib = surface.indices[i + 1],
                   ic = surface.indices[i + 2];
    const rd::Vec3 a = surface.positions[ia], e1 = surface.positions[ib] - a,
                   e2 = surface.positions[ic] - a;
    // Only a face turned towards the ray: the body's outside.
    if (rd::dot(rd::cross(e1, e2), direction) >= 0) continue;
    const rd::Vec3 p = rd::cross(direction, e2);
    const float det = rd::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    const rd::Vec3 t0 = from - a;
    const float u = rd::dot(t0, p) / det;
    if (u < 0 || u > 1) continue;
    const rd::Vec3 q = rd::cross(t0, e1);
    const float v = rd::dot(direction, q) / det;
    if (v < 0 || u + v > 1) continue;
    const float t = rd::dot(e2, q) / det;
    if (t <= 0 || t >= best) continue;
    best = t;
    point = from + direction * t;
    normal = (surface.normals[ia] * (1 - u - v) + surface.normals[ib] * u + surface.normals[ic] * v)
                 .normalized();
  }
  return best < 1e30f;
}

// The triangles, in order, that a ray along -aim through a point within `reach` across the aim
// of `centre` could meet: a lamp casts over a hundred rays at a body of thousands of triangles,
// and the ones outside its outline can never be hit (the same hits, found much sooner).
std::vector<uint32_t> trianglesUnder(const rd::Mesh& surface, const Frame& frame, rd::Vec3 centre,
                                     float reachX, float reachY) {
  constexpr float kMargin = 1e-3f;  // far above the rounding of a ray's origin across the aim
  std::vector<uint32_t> firsts;
  for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
    float lowX = 1e30f, highX = -1e30f, lowY = 1e30f, highY = -1e30f;
    for (size_t k = 0; k < 3; ++k) {
      const rd::Vec3 d = surface.positions[surface.indices[i + k]] - centre;
      const float x = rd::dot(d, frame.right), y = rd::dot(d, frame.up);
      lowX = std::min(lowX, x);
      highX = std::max(highX, x);
      lowY = std::min(lowY, y);
      highY = std::max(highY, y);
    }
    if (lowX > reachX + kMargin || highX < -reachX - kMargin || lowY > reachY + kMargin ||
        highY < -reachY - kMargin)
      continue;
    firsts.push_back(static_cast<uint32_t>(i));
  }
  return firsts;
}

struct Placer {
  const rd::Mesh& surface;
  const LampShape& shape;
  Frame frame;
  std::vector<uint32_t> near;  ///< the triangles the lamp's rays can meet
  rd::Vec3 middle, middleNormal;

  // The body's surface behind the point (x, y) across the aim, and its normal there.
  void land(float x, float y, rd::Vec3& at, rd::Vec3& normal) const {
    const rd::Vec3 across = frame.right * x + frame.up * y;
    if (hitTriangles(surface, near, shape.centre + across + frame.aim * 0.5f, frame.aim * -1.0f, at,
                     normal))
      return;
    at = middle + across;
    normal = middleNormal;
  }
};

void addVertex(rd::Mesh& m, rd::Vec3 at, float u, float v) {
  m.positions.push_back(at);
  m.normals.push_back({});
  m.uvs.push_back({u, v});
}

// Rings of kSegments points each (the first may be a single middle point), joined in order.
void joinRings(rd::Mesh& m, int rings, bool middlePoint) {
  const auto seg = static_cast<uint32_t>(kSegments);
  if (middlePoint)
    for (uint32_t s = 0; s < seg; ++s)
      m.indices.insert(m.indices.end(), {0, 1 + s, 1 + (s + 1) % seg});
  const uint32_t first = middlePoint ? 1 : 0;
  for (int r = 0; r + 1 < rings; ++r)
    for (uint32_t s = 0; s < seg; ++s) {
      const uint32_t a = first + static_cast<uint32_t>(r) * seg + s;
      const uint32_t b = first + static_cast<uint32_t>(r) * seg + (s + 1) % seg;
      m.indices.insert(m.indices.end(), {a, a + seg, b + seg, a, b + seg, b});
    }
}

void smoothNormals(rd::Mesh& m, rd::Vec3 fallback) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    rd::Vec3 n = rd::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    m.normals[a] += n;
    m.normals[b] += n;
    m.normals[c] += n;
  }
  for (rd::Vec3& n : m.normals) n = n.length() > 1e-9f ? n.normalized() : fallback;
}

}  // namespace

Lamp shapeLamp(const rd::Mesh& surface, const LampShape& shape) {
  // How far across the aim the outline's widest ring reaches.
  float widest = 0, reachX = 0, reachY = 0;
  for (const auto& ring : kLensRings) widest = std::max(widest, ring.first);
  for (const auto& ring : kBezelRings) widest = std::max(widest, ring.first);
  for (int s = 0; s < kSegments; ++s) {
    auto [x, y] = outline(shape, s, widest);
    reachX = std::max(reachX, std::abs(x));
    reachY = std::max(reachY, std::abs(y));
  }
  const Frame frame = frameOf(shape);
  Placer place{surface, shape, frame, trianglesUnder(surface, frame, shape.centre, reachX, reachY),
               {},      {}};
  if (!hitTriangles(surface, place.near, shape.centre + place.frame.aim * 0.5f,
                    place.frame.aim * -1.0f, place.middle, place.middleNormal)) {
    place.middle = shape.centre;
    place.middleNormal = place.frame.aim;
  }
  Lamp lamp;
  auto ring = [&](rd::Mesh& m, float share, float standOff, float v) {
    for (int s = 0; s < kSegments; ++s) {
      auto [x, y] = outline(shape, s, share);
      rd::Vec3 at, n;
      place.land(x, y, at, n);
      addVertex(m, at + n * standOff, static_cast<float>(s) / kSegments, v);
    }
  };
  addVertex(lamp.lens, place.middle + place.middleNormal * kLensRings[0].second, 0.5f, 0);
  for (size_t r = 1; r < kLensRings.size(); ++r)
    ring(lamp.lens, kLensRings[r].first, kLensRings[r].second, kLensRings[r].first);
  joinRings(lamp.lens, static_cast<int>(kLensRings.size()) - 1, true);
  for (const auto& [share, standOff] : kBezelRings) ring(lamp.bezel, share, standOff, share);
  joinRings(lamp.bezel, static_cast<int>(kBezelRings.size()), false);
  smoothNormals(lamp.lens, place.frame.aim);
  smoothNormals(lamp.bezel, place.frame.aim);
  return lamp;
}

}  // namespace content
