// Smoothing maths of the cameras.
#include "vehicle/cameras/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vehicle {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kMinSmoothTime = 0.0001f;  // seconds; shorter times snap in one step
}  // namespace

float repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (!(dt > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  // A spring with critical damping, integrated with a rational fit of exp(-omega * dt).
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

rd::Quat lookRotation(rd::Vec3 direction, float fallbackYaw) {
  float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (flat < 1e-6f && std::fabs(direction.y) < 1e-6f) return rd::Quat::euler({0, fallbackYaw, 0});
  float yaw = flat < 1e-6f ? fallbackYaw : std::atan2(direction.x, direction.z) * kRadToDeg;
  // Positive pitch turns the view down (about +x, the camera looking along +z).
  float pitch = std::atan2(-direction.y, flat) * kRadToDeg;
  return rd::Quat::euler({pitch, yaw, 0});
}

}  // namespace vehicle
