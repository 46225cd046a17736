// Car bodies lofted from rounded sections along side-profile curves, one plan per body shape,
// and wheels turned from a tyre profile with tread, a rim with spokes and a hub.
#include "vehicle/models/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "vehicle/models/LampShapes.h"
#include "vehicle/models/Loft.h"

namespace content {

namespace {

using Parts = std::vector<rd::MeshPart>;

// A body shape's side view and cabin, as shares of the model's size so one plan fits any car
// of that shape. u runs from -0.5 (tail) to 0.5 (nose).
struct BodyPlan {
  Curve top;        ///< the lower body's top (bonnet, deck) in shares of the body height
  Curve width;      ///< half width in shares of half the body width
  Curve bottom;     ///< the underside in shares of the body height (lifts at the ends)
  float roundness;  ///< superellipse exponent of the body's sections
  float glassRear, roofRear, roofFront, glassFront;  ///< u where the cabin's glass starts/ends
  float cabinHeight;                                 ///< metres from the belt line to the roof
  float glassWidth;  ///< the cabin's half width at the belt, a share of the body's
  float roofRound;   ///< superellipse exponent of the cabin's sections
};

BodyPlan plan(BodyShape shape) {
  switch (shape) {
    case BodyShape::Hatch:
      return {{{-0.5f, 0.8f}, {-0.46f, 1}, {0.3f, 1}, {0.43f, 0.88f}, {0.5f, 0.62f}},
              {{-0.5f, 0.86f}, {-0.44f, 1}, {0.44f, 1}, {0.5f, 0.88f}},
              {{-0.5f, 0.28f}, {-0.44f, 0}, {0.44f, 0}, {0.5f, 0.22f}},
              5,
              -0.47f,
              -0.42f,
              0.1f,
              0.3f,
              0.5f,
              0.86f,
              4};
    case BodyShape::Sedan:
      return {
          {{-0.5f, 0.8f}, {-0.44f, 1}, {-0.3f, 1}, {0.28f, 0.98f}, {0.44f, 0.88f}, {0.5f, 0.64f}},
          {{-0.5f, 0.88f}, {-0.44f, 1}, {0.44f, 1}, {0.5f, 0.88f}},
          {{-0.5f, 0.26f}, {-0.44f, 0}, {0.44f, 0}, {0.5f, 0.22f}},
          5,
          -0.3f,
          -0.17f,
          0.07f,
          0.25f,
          0.46f,
          0.86f,
          4};
    case BodyShape::Coupe:
      return {{{-0.5f, 0.84f}, {-0.44f, 1}, {0.12f, 1}, {0.36f, 0.84f}, {0.5f, 0.42f}},
              {{-0.5f, 0.88f}, {-0.42f, 1}, {0.36f, 1}, {0.5f, 0.84f}},
              {{-0.5f, 0.3f}, {-0.42f, 0}, {0.42f, 0}, {0.5f, 0.12f}},
              4.5f,
              -0.44f,
              -0.16f,
              -0.02f,
              0.18f,
              0.38f,
              0.8f,
              3.5f};
    case BodyShape::Muscle:
      return {{{-0.5f, 0.9f}, {-0.47f, 1}, {0.45f, 1}, {0.5f, 0.86f}},
              {{-0.5f, 0.92f}, {-0.46f, 1}, {0.46f, 1}, {0.5f, 0.94f}},
              {{-0.5f, 0.2f}, {-0.46f, 0}, {0.46f, 0}, {0.5f, 0.16f}},
              7,
              -0.3f,
              -0.2f,
              -0.05f,
              0.1f,
              0.4f,
              0.84f,
              5};
    case BodyShape::Suv:
      return {{{-0.5f, 0.94f}, {-0.47f, 1}, {0.3f, 1}, {0.45f, 0.94f}, {0.5f, 0.78f}},
              {{-0.5f, 0.92f}, {-0.46f, 1}, {0.46f, 1}, {0.5f, 0.9f}},
              {{-0.5f, 0.22f}, {-0.45f, 0}, {0.45f, 0}, {0.5f, 0.22f}},
              6,
              -0.48f,
              -0.46f,
              0.12f,
              0.25f,
              0.62f,
              0.9f,
              6};
    case BodyShape::Pickup:
      return {{{-0.5f, 0.94f}, {-0.48f, 1}, {0.42f, 1}, {0.5f, 0.8f}},
              {{-0.5f, 0.96f}, {-0.48f, 1}, {0.46f, 1}, {0.5f, 0.9f}},
              {{-0.5f, 0.16f}, {-0.47f, 0}, {0.45f, 0}, {0.5f, 0.2f}},
              6,
              -0.05f,
              -0.03f,
              0.15f,
              0.25f,
              0.58f,
              0.9f,
              6};
    case BodyShape::Beetle:
      return {{{-0.5f, 0.66f}, {-0.36f, 0.96f}, {0.3f, 0.96f}, {0.5f, 0.56f}},
              {{-0.5f, 0.7f}, {-0.34f, 0.95f}, {0.34f, 0.95f}, {0.5f, 0.72f}},
              {{-0.5f, 0.3f}, {-0.38f, 0.04f}, {0.38f, 0.04f}, {0.5f, 0.3f}},
              2.6f,
              -0.38f,
              -0.2f,
              0.02f,
              0.2f,
              0.52f,
              0.86f,
              2.4f};
  }
  return plan(BodyShape::Sedan);
}

std::shared_ptr<const rd::Mesh> shared(rd::Mesh m) {
  return std::make_shared<const rd::Mesh>(std::move(m));
}

const std::shared_ptr<const rd::Mesh>& unitBox() {
  static const auto m = shared(rd::Mesh::box({1, 1, 1}));
  return m;
}

void add(Parts& p, rd::Mesh m, int slot, rd::Vec3 at = {}, rd::Quat turn = {}) {
  p.push_back({shared(std::move(m)), at, turn, {1, 1, 1}, slot});
}

void box(Parts& p, rd::Vec3 centre, rd::Vec3 size, int slot, rd::Quat turn = {}) {
  p.push_back({unitBox(), centre, turn, size, slot});
}

// Stations along the body: evenly spaced, denser where a wheel arch cuts the sill.
std::vector<float> stations(const CarModel& m, float archRadius, int count) {
  std::vector<float> z;
  const float l = m.size.z;
  for (int i = 0; i <= count; ++i)
    z.push_back(-l / 2 + l * static_cast<float>(i) / static_cast<float>(count));
  std::vector<float> axles = {m.frontAxle, m.rearAxle};
  if (m.sixWheels) axles.push_back(m.extraAxle);
  for (float a : axles)
    for (float f : {-1.02f, -0.8f, -0.5f, 0.0f, 0.5f, 0.8f, 1.02f}) {
      float s = a + f * archRadius;
      if (s > -l / 2 + 0.02f && s < l / 2 - 0.02f) z.push_back(s);
    }
  std::sort(z.begin(), z.end());
  z.erase(std::unique(z.begin(), z.end(), [](float a, float b) { return b - a < 0.015f; }),
          z.end());
  return z;
}

// How high the underside must be at z to clear the wheels' arches (metres), or -infinity.
float archLine(const CarModel& m, float z, float wheelY, float radius) {
  float y = -1e9f;
  std::vector<float> axles = {m.frontAxle, m.rearAxle};
  if (m.sixWheels) axles.push_back(m.extraAxle);
  for (float a : axles) {
    float d = z - a;
    if (std::abs(d) < radius) y = std::max(y, wheelY + std::sqrt(radius * radius - d * d));
  }
  return y;
}

// Lifts the part of a lofted body below the arch line onto it: the sides keep their shape and
// the wheels show through round openings.
void cutArches(rd::Mesh& body, const CarModel& m, float wheelY, float radius) {
  for (auto& p : body.positions) p.y = std::max(p.y, archLine(m, p.z, wheelY, radius));
  // Normals again after the cut (the loft smoothed them over the uncut body).
  for (auto& n : body.normals) n = {};
  for (size_t i = 0; i + 2 < body.indices.size(); i += 3) {
    uint32_t a = body.indices[i], b = body.indices[i + 1], c = body.indices[i + 2];
    rd::Vec3 n =
        rd::cross(body.positions[b] - body.positions[a], body.positions[c] - body.positions[a]);
    body.normals[a] += n;
    body.normals[b] += n;
    body.normals[c] += n;
  }
  for (auto& n : body.normals) {
    n = n.normalized();
    if (n.length() < 0.5f) n = {0, -1, 0};
  }
}

struct Frame {
  float floor, height, halfWidth, length;
  float y(float share) const { return floor + height * share; }
};

void cabin(Parts& p, const BodyPlan& b, const Frame& f) {
  const float belt = f.y(1) - 0.015f;
  const Curve rise{{b.glassRear, 0}, {b.roofRear, 1}, {b.roofFront, 1}, {b.glassFront, 0}};
  std::vector<Section> glass, roof;
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    float u = b.glassRear + (b.glassFront - b.glassRear) * static_cast<float>(i) / n;
    float w = b.glassWidth * f.halfWidth * b.width(u);
    float h = std::clamp(rise(u), 0.0f, 1.02f) * b.cabinHeight;
    glass.push_back({u * f.length, w, belt - 0.08f, belt + std::max(h, 0.02f), b.roofRound, 0.8f});
  }
  // The painted roof: a slightly wider cap over the flat of the glass.
  const int r = 6;
  const float roofFrom = b.roofRear - 0.01f, roofTo = b.roofFront + 0.01f;
  for (int i = 0; i <= r; ++i) {
    float u = roofFrom + (roofTo - roofFrom) * static_cast<float>(i) / r;
    float w = b.glassWidth * f.halfWidth * b.width(u) * 0.8f + 0.018f;
    float top = belt + std::min(rise(u), 1.02f) * b.cabinHeight;
    roof.push_back({u * f.length, w, top - 0.05f, top + 0.028f, 6, 0.92f});
  }
  add(p, loft(glass, 14), kGlassSlot);
  add(p, loft(roof, 14), kPaintSlot);
  // Mirrors on the doors, just behind the windscreen's foot.
  const float mu = b.glassFront - 0.05f;
  const float mx = b.glassWidth * f.halfWidth * b.width(mu) + 0.04f;
  for (float side : {-1.0f, 1.0f})
    box(p, {side * mx, belt + 0.05f, mu * f.length}, {0.1f, 0.07f, 0.12f}, kPaintSlot);
}

// Bumpers, grille and head lamps: the parts that make a face and a tail.
void faceAndTail(Parts& p, const BodyPlan& b, const Frame& f, const CarModel& m) {
  const float l = f.length, w = f.halfWidth * 2;
  for (float end : {-1.0f, 1.0f}) {
    float u = end * 0.5f;
    std::vector<Section> s;
    for (float d : {-0.18f, -0.09f, 0.0f}) {
      float z = end * (l / 2 + d + 0.02f);
      float base = f.y(b.bottom(end * (0.5f + d / l)));
      s.push_back({z, f.halfWidth * b.width(u) * 0.96f, base - 0.015f, base + 0.12f, 4, 1});
    }
    std::sort(s.begin(), s.end(), [](const Section& a, const Section& c) { return a.z < c.z; });
    add(p, loft(s, 12), kTrimSlot);
  }
  const float noseTop = f.y(b.top(0.47f));
  const float grilleY = std::min(noseTop - 0.14f, f.y(0.55f));
  // Its face a little behind the bumper's front (l / 2 + 0.02), never in that plane.
  box(p, {0, grilleY, l / 2 - 0.018f}, {w * 0.4f, 0.14f, 0.06f}, kTrimSlot);
  // Tail lamp lenses where the brake lamps light up (vehicle/models/CarBuilder.cpp), just
  // inside them so the lit lamp's face stands in front.
  const LampBox tail = tailLens(m);
  for (float side : {-1.0f, 1.0f})
    box(p, {side * tail.centre.x, tail.centre.y, tail.centre.z}, tail.size, kTailSlot);
}

// A head lamp of a body shape, as shares of the body section it sits in: `u` along the length
// (0.5: the nose), `across` the half width and `up` from the section's bottom to its top.
struct HeadLampPlan {
  float u, across, up;
  float halfWidth, halfHeight, roundness, tilt;  ///< metres, metres, exponent, radians
  float aimOut, aimUp;                           ///< the aim's turn outwards and upwards
};

std::vector<HeadLampPlan> headLampPlans(BodyShape shape) {
  switch (shape) {
    case BodyShape::Hatch:  // round, set high in the short nose
      return {{0.5f, 0.66f, 0.62f, 0.075f, 0.075f, 2, 0, 0.35f, 0.15f}};
    case BodyShape::Sedan:  // wide and slightly swept
      return {{0.5f, 0.66f, 0.66f, 0.15f, 0.05f, 5, 0.1f, 0.45f, 0.12f}};
    case BodyShape::Coupe:  // slim, swept up the bonnet's slope
      return {{0.485f, 0.64f, 0.62f, 0.17f, 0.036f, 3, 0.2f, 0.6f, 0.45f}};
    case BodyShape::Muscle:  // twin round lamps each side in a flat face
      return {{0.5f, 0.5f, 0.6f, 0.062f, 0.062f, 2, 0, 0.05f, 0},
              {0.5f, 0.74f, 0.6f, 0.062f, 0.062f, 2, 0, 0.12f, 0}};
    case BodyShape::Suv:  // tall and square
      return {{0.5f, 0.66f, 0.68f, 0.14f, 0.075f, 7, 0, 0.3f, 0.1f}};
    case BodyShape::Pickup:  // upright blocks
      return {{0.5f, 0.68f, 0.66f, 0.12f, 0.085f, 8, 0, 0.2f, 0.05f}};
    case BodyShape::Beetle:  // on the wings (beetleWing)
      return {};
  }
  return {};
}

// The round car's wing over the wheel at `axle`, centred on the wheel's plane.
rd::Mesh beetleWing(const CarModel& m, float axle) {
  std::vector<Section> wing;
  const float r = m.wheelRadius + 0.12f;
  for (int i = 0; i <= 8; ++i) {
    float t = -1 + 2 * static_cast<float>(i) / 8;
    float lift = std::sqrt(std::max(1 - t * t, 0.0f));
    wing.push_back({axle + t * r, m.wheelWidth / 2 + 0.07f, -0.02f + 0.08f * (1 - lift),
                    -0.02f + r * 0.35f + r * 0.55f * lift, 2.6f, 0.85f});
  }
  rd::Mesh shell = loft(wing, 10);
  cutArches(shell, m, -m.suspension * 0.5f, m.wheelRadius + 0.07f);
  return shell;
}

void addLamp(Parts& p, const rd::Mesh& surface, const LampShape& shape) {
  Lamp lamp = shapeLamp(surface, shape);
  add(p, std::move(lamp.lens), kLampSlot);
  add(p, std::move(lamp.bezel), kBezelSlot);
}

// Head lamps laid on the lower body's front (the round car's on its front wings).
void headLamps(Parts& p, const BodyPlan& b, const Frame& f, const CarModel& m,
               const rd::Mesh& body) {
  for (float side : {-1.0f, 1.0f}) {
    for (const HeadLampPlan& h : headLampPlans(m.shape)) {
      const float bottom = f.y(b.bottom(h.u)), top = f.y(b.top(h.u));
      LampShape s;
      s.centre = {side * h.across * f.halfWidth * b.width(h.u), bottom + h.up * (top - bottom),
                  h.u * f.length};
      s.aim = {side * h.aimOut, h.aimUp, 1};
      s.halfWidth = h.halfWidth;
      s.halfHeight = h.halfHeight;
      s.roundness = h.roundness;
      s.tilt = side * h.tilt;  // the outer end is +x on the right, -x on the left
      addLamp(p, body, s);
    }
    if (m.shape == BodyShape::Beetle) {
      rd::Mesh wing = beetleWing(m, m.frontAxle);
      for (rd::Vec3& q : wing.positions) q.x += side * m.track / 2;
      LampShape s;
      s.centre = {side * m.track / 2, 0.2f, m.frontAxle + m.wheelRadius + 0.1f};
      s.aim = {side * 0.12f, 0.5f, 1};
      s.halfWidth = s.halfHeight = 0.085f;
      s.roundness = 2;
      addLamp(p, wing, s);
    }
  }
}

void extras(Parts& p, const BodyPlan& b, const Frame& f, const CarModel& m) {
  const float l = f.length, w = f.halfWidth * 2, top = f.y(1);
  switch (m.shape) {
    case BodyShape::Coupe:
      // A lip spoiler on the boot.
      box(p, {0, top + 0.05f, -l / 2 + 0.16f}, {w * 0.8f, 0.04f, 0.22f}, kTrimSlot);
      break;
    case BodyShape::Muscle:
      box(p, {0, top + 0.05f, l * 0.28f}, {0.56f, 0.1f, 0.9f}, kTrimSlot);           // bonnet scoop
      box(p, {0, top + 0.24f, -l / 2 + 0.2f}, {w * 0.94f, 0.05f, 0.3f}, kTrimSlot);  // wing
      for (float side : {-1.0f, 1.0f})
        box(p, {side * w * 0.32f, top + 0.1f, -l / 2 + 0.2f}, {0.07f, 0.24f, 0.1f}, kTrimSlot);
      break;
    case BodyShape::Suv: {
      const float rz = (b.roofRear + b.roofFront) / 2 * l, rl = (b.roofFront - b.roofRear) * l;
      const float rx = b.glassWidth * f.halfWidth * 0.78f;
      for (float side : {-1.0f, 1.0f})
        box(p, {side * rx, top + b.cabinHeight + 0.05f, rz}, {0.05f, 0.05f, rl * 0.9f}, kTrimSlot);
      // The spare wheel on the tailgate.
      rd::Mesh spare = rd::Mesh::cylinder(m.wheelRadius * 0.95f, 0.22f, 20, rd::Axis::Z);
      add(p, std::move(spare), kTrimSlot, {0, f.y(0.55f), -l / 2 - 0.1f});
      break;
    }
    case BodyShape::Pickup: {
      // The open load bed behind the cab: side walls, a tailgate and a dark floor.
      const float bedFront = b.glassRear * l - 0.06f, bedRear = -l / 2 + 0.04f;
      const float bedLength = bedFront - bedRear, bedZ = (bedFront + bedRear) / 2;
      const float wallX = f.halfWidth - 0.06f;
      // The side walls run between the tailgate and the front wall, never into them: faces
      // of two boxes in one plane fight for depth.
      for (float side : {-1.0f, 1.0f})
        box(p, {side * wallX, top + 0.17f, bedZ}, {0.08f, 0.36f, bedLength - 0.08f}, kPaintSlot);
      box(p, {0, top + 0.17f, bedRear}, {w - 0.04f, 0.36f, 0.08f}, kPaintSlot);
      box(p, {0, top + 0.17f, bedFront}, {w - 0.04f, 0.36f, 0.08f}, kTrimSlot);
      box(p, {0, top + 0.005f, bedZ}, {w - 0.2f, 0.02f, bedLength - 0.1f}, kTrimSlot);
      break;
    }
    case BodyShape::Beetle: {
      // Round wings over each wheel, standing out from the narrow tub.
      for (float az : {m.frontAxle, m.rearAxle}) {
        rd::Mesh shell = beetleWing(m, az);
        for (float side : {-1.0f, 1.0f}) add(p, shell, kPaintSlot, {side * (m.track / 2), 0, 0});
      }
      break;
    }
    default:
      break;
  }
}

// Every other step of the tread sits a little lower: the grooves.
float tread(int segment, int point) {
  return (point == 3 || point == 4) && segment % 2 == 1 ? 0.972f : 1.0f;
}

}  // namespace

rd::Mesh carBodyMesh(const CarModel& m) {
  const BodyPlan b = plan(m.shape);
  const Frame f{-0.12f, m.size.y, m.size.x / 2, m.size.z};
  const float archRadius = m.wheelRadius + 0.07f, wheelY = -m.suspension * 0.5f;
  std::vector<Section> lower;
  for (float z : stations(m, archRadius, 24)) {
    float u = z / f.length;
    lower.push_back(
        {z, f.halfWidth * b.width(u), f.y(b.bottom(u)), f.y(b.top(u)), b.roundness, 0.9f});
  }
  rd::Mesh body = loft(lower, 18);
  cutArches(body, m, wheelY, archRadius);
  Parts p;
  headLamps(p, b, f, m, body);
  add(p, std::move(body), kPaintSlot);
  cabin(p, b, f);
  faceAndTail(p, b, f, m);
  extras(p, b, f, m);
  return rd::Mesh::merge(p);
}

LampBox tailLens(const CarModel& m) {
  return {{m.size.x * 0.36f, m.size.y * 0.55f - 0.12f, -m.size.z / 2 + 0.01f},
          {m.size.x * 0.2f, 0.1f, 0.04f}};
}

rd::Mesh carWheelMesh(const CarModel& m) {
  const float r = m.wheelRadius, w = m.wheelWidth;
  const rd::Quat axle =
      m.wheelType == wheel_type::vw ? rd::Quat::euler({0, 90, 0}) : rd::Quat::identity();
  Parts p;
  // The tyre's section from one bead over the tread to the other; a repeated point is a crease.
  add(p,
      lathe({{0.62f * r, -0.5f * w},
             {0.9f * r, -0.5f * w},
             {0.97f * r, -0.45f * w},
             {r, -0.34f * w},
             {r, 0.34f * w},
             {0.97f * r, 0.45f * w},
             {0.9f * r, 0.5f * w},
             {0.62f * r, 0.5f * w}},
            18, tread),
      kTyreSlot, {}, axle);
  // The rim's outer ring, its dark dish and five spokes with a hub.
  // The ring's inner face, barrel and outer face are turned apart: crisp edges between them.
  const std::pair<float, float> ring[] = {
      {0.5f * r, -0.4f * w}, {0.64f * r, -0.4f * w}, {0.64f * r, 0.4f * w}, {0.5f * r, 0.4f * w}};
  for (int k = 0; k < 3; ++k) add(p, lathe({ring[k], ring[k + 1]}, 16), kRimSlot, {}, axle);
  add(p,
      lathe({{0.01f, -0.3f * w}, {0.52f * r, -0.3f * w}, {0.52f * r, 0.3f * w}, {0.01f, 0.3f * w}},
            12),
      kTyreSlot, {}, axle);
  for (int k = 0; k < 5; ++k) {
    rd::Quat spin = axle * rd::Quat::euler({72.0f * static_cast<float>(k), 0, 0});
    rd::Vec3 out = spin.rotate({0, 0.3f * r, 0});
    box(p, out, {0.76f * w, 0.44f * r, 0.12f * r}, kRimSlot, spin);
  }
  rd::Mesh hub = rd::Mesh::cylinder(0.14f * r, 0.84f * w, 10, rd::Axis::X);
  add(p, std::move(hub), kRimSlot, {}, axle);
  return rd::Mesh::merge(p);
}

}  // namespace content
