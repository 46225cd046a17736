// Follow camera placement.
#include "content/cars/ChaseCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

// Each late update closes part of the gap to a point behind and above the target, then turns fully
// towards a spot 1 unit over it.
RD_DEFINE_COMPONENT(ChaseCamera)

void ChaseCamera::describe(rd::Describe<ChaseCamera>& d) {
  d.field("target", &ChaseCamera::target)
      .field("distance", &ChaseCamera::distance)
      .field("height", &ChaseCamera::height)
      .field("rate", &ChaseCamera::rate);
}

void ChaseCamera::onLateUpdate() {
  rd::GameObject* t = target.get();
  if (!t) return;
  rd::Vec3 fwd = t->transform.forward();
  fwd.y = 0;
  // A target facing straight up or down has no horizontal heading, so +Z stands in.
  fwd = fwd.length() > 1e-3f ? fwd.normalized() : rd::Vec3{0, 0, 1};
  const rd::Vec3 focus = t->transform.position() + rd::Vec3{0, 1.0f, 0};
  const rd::Vec3 wanted = focus - fwd * distance + rd::Vec3{0, height, 0};
  // Share of the gap closed this frame: 4 x 1/60 s is about 0.07; the cap at 1 stops a long frame
  // overshooting.
  const float k = std::clamp(rate * static_cast<float>(engine().clock().deltaTime()), 0.0f, 1.0f);
  rd::Vec3 p = transform().position();
  p = p + (wanted - p) * k;
  transform().setPosition(p);
  const rd::Vec3 look = (focus - p).normalized();
  const float yaw = std::atan2(look.x, look.z) * 180.0f / std::numbers::pi_v<float>;
  const float pitchDeg =
      -std::asin(std::clamp(look.y, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  transform().setEulerAngles({pitchDeg, yaw, 0});
}
