// The orbit cameras' frame step and their saving when disabled.
#include "vehicle/cameras/OrbitCamera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"
#include "platform/render/Camera.h"
#include "state/PrefKeys.h"
#include "vehicle/cameras/CameraMath.h"
#include "vehicle/cameras/CameraTouch.h"

namespace {
constexpr float kDragGain = 0.01f;  // degrees per pixel per unit of xSpeed / ySpeed
constexpr float kZoomGain = 0.05f;  // metres per pixel of pinch
constexpr float kZoomRate = 5.0f;   // 1/s, fraction of the zoom gap closed per second
}  // namespace

float orbitClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

bool OrbitCamera::isValidTouch(const rd::Touch& touch) {
  if (rd::Camera* cam = uiCam.get()) isray = cam->screenPointToRay(touch.x, touch.y);
  rd::GameObject* hit = vehicle::widgetUnderTouch(engine(), touch);
  ishitInfo = hit;
  return !hit || hit->tag == "tpanel";
}

void OrbitCamera::onLateUpdate() {
  if (!enorbit || !target) return;
  const auto dt = static_cast<float>(engine().clock().deltaTime());
  velocityX += autoTurn();

  const auto& touches = engine().services().input().touches();
  for (lupdi = 0; lupdi < static_cast<int>(touches.size()); ++lupdi) {
    luptouch = touches[static_cast<size_t>(lupdi)];
    if (luptouch.phase != rd::TouchPhase::Moved || !isValidTouch(luptouch)) continue;
    // Screen y grows downwards; a drag upwards counts as positive, as on the device.
    velocityX += xSpeed * luptouch.dx * kDragGain;
    velocityY += ySpeed * -luptouch.dy * kDragGain;
  }

  rotationYAxis += velocityX;
  rotationXAxis = orbitClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  lupdRotation = rd::Quat::euler({rotationXAxis, rotationYAxis, 0});

  float pinch = 0.0f;
  if (PinchZoom* zoom = touchZoom.get()) pinch = zoom->touchWhell;
  tDistance = std::clamp(tDistance - kZoomGain * pinch, distanceMin, distanceMax);
  distance = rd::approach(distance, tDistance, dt * kZoomRate);

  pointv3 = {0, 0, -distance};
  lupdlocalPosition = lupdRotation.rotate(pointv3);
  rd::Transform& self = transform();
  self.localRotation = lupdRotation;
  self.localPosition = lupdlocalPosition;

  velocityX = rd::approach(velocityX, 0.0f, dt * smoothTime);
  velocityY = rd::approach(velocityY, 0.0f, dt * smoothTime);
}

void OrbitCamera::onDisabled() {
  rd::PreferenceStore& store = services().prefs();
  store.setFloat(rd::PrefKeys::rotationYAxis, rotationYAxis);
  store.setFloat(rd::PrefKeys::rotationXAxis, rotationXAxis);
  store.setFloat(rd::PrefKeys::distance, tDistance);
}
