// Car bodies and wheels from merged boxes, wedges and cylinders, one silhouette per body shape.
#include "vehicle/models/CarMeshes.h"

#include <memory>
#include <vector>

namespace content {

namespace {

using Parts = std::vector<rd::MeshPart>;

std::shared_ptr<const rd::Mesh> shared(rd::Mesh m) {
  return std::make_shared<const rd::Mesh>(std::move(m));
}

const std::shared_ptr<const rd::Mesh>& unitBox() {
  static const auto m = shared(rd::Mesh::box({1, 1, 1}));
  return m;
}
const std::shared_ptr<const rd::Mesh>& unitWedge() {
  static const auto m = shared(rd::Mesh::wedge({1, 1, 1}));
  return m;
}
const std::shared_ptr<const rd::Mesh>& unitCylinderZ() {
  static const auto m = shared(rd::Mesh::cylinder(0.5f, 1, 20, rd::Axis::Z));
  return m;
}

// A box of `size` whose bottom centre is at `base`.
void box(Parts& p, rd::Vec3 base, rd::Vec3 size, int slot) {
  p.push_back({unitBox(), base + rd::Vec3{0, size.y / 2, 0}, {}, size, slot});
}
// A slope rising towards -z (the wedge's high end), bottom at `base`; yaw 180 turns it.
void wedge(Parts& p, rd::Vec3 base, rd::Vec3 size, float yaw, int slot) {
  p.push_back({unitWedge(), base, rd::Quat::euler({0, yaw, 0}), size, slot});
}
// A round section along z: an elliptic cylinder of width x height, `length` long.
void roundZ(Parts& p, rd::Vec3 centre, float width, float height, float length, int slot) {
  p.push_back({unitCylinderZ(), centre, {}, {width, height, length}, slot});
}
// A round section across the car: an elliptic cylinder along x.
void roundX(Parts& p, rd::Vec3 centre, float width, float height, float length, int slot) {
  p.push_back(
      {unitCylinderZ(), centre, rd::Quat::euler({0, 90, 0}), {length, height, width}, slot});
}

// A glass cabin with a painted roof on top; z is the cabin's centre.
void cabin(Parts& p, float y, float z, float width, float length, float height) {
  box(p, {0, y, z}, {width, height, length}, kGlassSlot);
  box(p, {0, y + height, z}, {width + 0.04f, 0.07f, length + 0.05f}, kPaintSlot);
}

void bumpers(Parts& p, const CarModel& m, float y) {
  const float w = m.size.x + 0.04f, half = m.size.z / 2;
  box(p, {0, y, half - 0.08f}, {w, 0.16f, 0.2f}, kTrimSlot);
  box(p, {0, y, -half + 0.08f}, {w, 0.16f, 0.2f}, kTrimSlot);
}

}  // namespace

rd::Mesh carBodyMesh(const CarModel& m) {
  Parts p;
  const float w = m.size.x, h = m.size.y, l = m.size.z;
  const float floor = -0.12f;  // the body hangs a little below the mounts
  const float top = floor + h;
  switch (m.shape) {
    case BodyShape::Hatch:
      box(p, {0, floor, 0}, {w, h, l}, kPaintSlot);
      cabin(p, top, -0.25f, w * 0.9f, l * 0.62f, 0.5f);
      wedge(p, {0, top, 0.95f}, {w * 0.9f, 0.5f, 0.6f}, 0, kGlassSlot);
      bumpers(p, m, floor + 0.02f);
      break;
    case BodyShape::Sedan:
      box(p, {0, floor, 0}, {w, h, l}, kPaintSlot);
      cabin(p, top, -0.15f, w * 0.88f, l * 0.45f, 0.46f);
      wedge(p, {0, top, 0.95f}, {w * 0.88f, 0.46f, 0.5f}, 0, kGlassSlot);
      wedge(p, {0, top, -1.25f}, {w * 0.88f, 0.46f, 0.4f}, 180, kGlassSlot);
      bumpers(p, m, floor + 0.02f);
      break;
    case BodyShape::Coupe:
      box(p, {0, floor, -0.2f}, {w, h, l - 0.4f}, kPaintSlot);
      wedge(p, {0, floor, l / 2 - 0.35f}, {w, h, 0.7f}, 0, kPaintSlot);
      cabin(p, top, -0.45f, w * 0.82f, l * 0.3f, 0.36f);
      wedge(p, {0, top, 0.45f}, {w * 0.82f, 0.36f, 0.9f}, 0, kGlassSlot);
      wedge(p, {0, top, -1.6f}, {w * 0.82f, 0.36f, 0.7f}, 180, kGlassSlot);
      box(p, {0, top + 0.18f, -l / 2 + 0.15f}, {w * 0.9f, 0.05f, 0.3f}, kTrimSlot);
      break;
    case BodyShape::Muscle:
      box(p, {0, floor, 0}, {w, h, l}, kPaintSlot);
      cabin(p, top, -0.55f, w * 0.86f, l * 0.34f, 0.4f);
      wedge(p, {0, top, 0.5f}, {w * 0.86f, 0.4f, 0.6f}, 0, kGlassSlot);
      box(p, {0, top, 1.4f}, {0.6f, 0.12f, 0.9f}, kTrimSlot);                         // hood scoop
      box(p, {0, top + 0.22f, -l / 2 + 0.2f}, {w * 0.95f, 0.06f, 0.32f}, kTrimSlot);  // wing
      box(p, {w * 0.3f, top, -l / 2 + 0.2f}, {0.08f, 0.22f, 0.1f}, kTrimSlot);
      box(p, {-w * 0.3f, top, -l / 2 + 0.2f}, {0.08f, 0.22f, 0.1f}, kTrimSlot);
      bumpers(p, m, floor + 0.02f);
      break;
    case BodyShape::Suv:
      box(p, {0, floor, 0}, {w, h, l}, kPaintSlot);
      cabin(p, top, -0.35f, w * 0.94f, l * 0.7f, 0.62f);
      box(p, {w * 0.4f, top + 0.69f, -0.35f}, {0.06f, 0.06f, l * 0.6f}, kTrimSlot);
      box(p, {-w * 0.4f, top + 0.69f, -0.35f}, {0.06f, 0.06f, l * 0.6f}, kTrimSlot);
      box(p, {0, floor, -l / 2 - 0.1f}, {0.5f, 0.5f, 0.2f}, kTrimSlot);  // spare wheel
      bumpers(p, m, floor - 0.04f);
      break;
    case BodyShape::Pickup:
      box(p, {0, floor, 0}, {w, h, l}, kPaintSlot);
      cabin(p, top, 0.55f, w * 0.92f, 1.5f, 0.58f);
      // The load bed: open on top, with side walls and a tailgate.
      box(p, {w / 2 - 0.05f, top, -1.3f}, {0.1f, 0.4f, 2.6f}, kPaintSlot);
      box(p, {-w / 2 + 0.05f, top, -1.3f}, {0.1f, 0.4f, 2.6f}, kPaintSlot);
      box(p, {0, top, -l / 2 + 0.05f}, {w, 0.4f, 0.1f}, kPaintSlot);
      box(p, {0, top, -0.05f}, {w, 0.4f, 0.1f}, kTrimSlot);
      bumpers(p, m, floor - 0.02f);
      break;
    case BodyShape::Beetle: {
      // A rounded tub, a dome over the cabin and round fenders over each wheel.
      roundZ(p, {0, floor + h * 0.5f, 0}, w * 0.9f, h * 1.1f, l * 0.92f, kPaintSlot);
      roundX(p, {0, top - 0.05f, -0.2f}, l * 0.55f, 0.95f, w * 0.84f, kPaintSlot);
      box(p, {0, top - 0.05f, -0.15f}, {w * 0.86f, 0.34f, l * 0.34f}, kGlassSlot);
      for (float z : {m.frontAxle, m.rearAxle})
        for (float x : {-m.track / 2, m.track / 2})
          roundX(p, {x, floor + h * 0.6f, z}, m.wheelRadius * 2.6f, m.wheelRadius * 2.0f,
                 m.wheelWidth + 0.12f, kPaintSlot);
      box(p, {0, floor + 0.05f, l / 2 - 0.12f}, {w * 0.8f, 0.1f, 0.16f}, kTrimSlot);
      box(p, {0, floor + 0.05f, -l / 2 + 0.12f}, {w * 0.8f, 0.1f, 0.16f}, kTrimSlot);
      break;
    }
  }
  return rd::Mesh::merge(p);
}

rd::Mesh carWheelMesh(const CarModel& m) {
  const float r = m.wheelRadius, wd = m.wheelWidth;
  const rd::Quat axle =
      m.wheelType == wheel_type::vw ? rd::Quat::identity() : rd::Quat::euler({0, 90, 0});
  Parts p;
  p.push_back({unitCylinderZ(), {}, axle, {2 * r, 2 * r, wd}, kTyreSlot});
  p.push_back({unitCylinderZ(), {}, axle, {1.2f * r, 1.2f * r, wd + 0.02f}, kRimSlot});
  // A spoke so the spin shows.
  p.push_back({unitBox(), {}, axle, {1.1f * r, 0.12f * r, wd + 0.03f}, kRimSlot});
  return rd::Mesh::merge(p);
}

}  // namespace content
