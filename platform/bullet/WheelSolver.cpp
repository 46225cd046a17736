// The wheel model: a ray per wheel down its suspension, a spring-damper load at the contact, and
// tyre impulses solved together for all wheels of the body so that they agree.
//
// Unit mapping and tuning (all per wheel):
//   load N          = spring (N/m) · compression (m) + damper (N·s/m) · compression speed (m/s),
//                     never negative, pushed along the ground normal at the contact;
//   motor force N   = motorTorque (N·m) / radius (m) along the tyre, at most forwardFriction·load;
//   brake force N   = brakeTorque (N·m) / radius (m) against the rolling, at most
//                     forwardFriction·load, and never more than stops the contact in the step;
//   rolling drag N  = rollingResistance · load, the same way as the brake;
//   side force N    = whatever cancels the contact's side slip, at most sidewaysFriction·load;
//   the forward and side forces together stay inside the friction ellipse of the two limits.
// The side and rolling forces come from kIterations rounds of impulses over all wheels against
// the body's mass and inertia, so four or six wheels share a turn without fighting each other.
// The ground counts as fixed: a moving body under a wheel gets no reaction and lends no speed.
#include "platform/bullet/WheelSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/bullet/BulletWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace rd {

namespace {

constexpr int kIterations = 8;  ///< impulse rounds; 8 settle a six-wheel body in one step
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Contact {
  WheelCollider* wheel;
  btVector3 r;        ///< contact (force point) from the centre of mass, metres
  btVector3 forward;  ///< unit, on the ground
  btVector3 side;     ///< unit, on the ground
  float motor = 0;    ///< N·s this step
  float resist = 0;   ///< N·s bound of the rolling constraint
  float grip = 0;     ///< N·s bound of the side constraint
  float gripForward = 0;
  float along = 0, across = 0;  ///< accumulated impulses, N·s
};

// The impulse that changes the contact's speed along `dir` by one m/s.
float inverseMassAlong(const btRigidBody& b, const btVector3& r, const btVector3& dir) {
  btVector3 rxd = r.cross(dir);
  return b.getInvMass() + dir.dot((b.getInvInertiaTensorWorld() * rxd).cross(r));
}

void push(const btRigidBody& b, btVector3& v, btVector3& w, const btVector3& r,
          const btVector3& impulse) {
  v += impulse * b.getInvMass();
  w += b.getInvInertiaTensorWorld() * r.cross(impulse);
}

float solveAlong(const btRigidBody& b, btVector3& v, btVector3& w, const btVector3& r,
                 const btVector3& dir, float& accumulated, float bound) {
  float speed = (v + w.cross(r)).dot(dir);
  float k = inverseMassAlong(b, r, dir);
  if (k <= 0) return 0;
  float next = std::clamp(accumulated - speed / k, -bound, bound);
  float delta = next - accumulated;
  accumulated = next;
  push(b, v, w, r, dir * delta);
  return delta;
}

}  // namespace

void WheelSolver::apply(const BulletWorld& world, btRigidBody& body,
                        const std::vector<WheelCollider*>& wheels, double seconds) {
  const float dt = static_cast<float>(seconds);
  if (dt <= 0) return;
  bool driven = false;
  for (WheelCollider* w : wheels) driven = driven || w->motorTorque != 0;
  if (driven) body.activate(true);

  const btVector3 com = body.getCenterOfMassPosition();
  btVector3 v = body.getLinearVelocity(), spin = body.getAngularVelocity();
  std::vector<Contact> contacts;
  contacts.reserve(wheels.size());

  for (WheelCollider* w : wheels) {
    const Transform& t = w->transform();
    Vec3 up = t.up();
    Vec3 mount = t.transformPoint(w->center);
    float radius = std::max(w->radius, 0.01f);
    float travel = std::max(w->suspensionDistance, 0.0f);
    float reach = travel + radius;
    auto ground = world.castSolid(mount, mount - up * reach, &body);
    if (!ground) {
      w->hit_.reset();
      w->compression_ = 0;
      if (w->brakeTorque > 0) w->rpm_ = 0;
      w->spinDegrees_ = std::fmod(w->spinDegrees_ + w->rpm_ * 6.0f * dt, 360.0f);
      continue;
    }
    float compression = std::clamp(reach - ground->distance, 0.0f, travel);
    btVector3 contactPoint = toBt(ground->point);
    btVector3 pointVelocity = v + spin.cross(contactPoint - com);
    float compressionSpeed = -pointVelocity.dot(toBt(up));
    float load = std::max(0.0f, w->spring * compression + w->damper * compressionSpeed);

    Vec3 n = ground->normal;
    Vec3 heading = Quat::axisAngle(up, w->steerAngle).rotate(t.forward());
    Vec3 forward = (heading - n * dot(heading, n)).normalized();
    if (forward.length() == 0) forward = t.forward();
    Vec3 side = cross(n, forward);

    body.applyForce(toBt(n * load), contactPoint - com);

    WheelHit hit;
    hit.point = ground->point;
    hit.normal = n;
    hit.forwardDir = forward;
    hit.sidewaysDir = side;
    hit.force = load;
    hit.forwardSlip = pointVelocity.dot(toBt(forward));
    hit.sidewaysSlip = pointVelocity.dot(toBt(side));
    hit.collider = ground->collider;
    w->hit_ = hit;
    w->compression_ = compression;

    Contact c{w, toBt(ground->point + up * w->forceAppPointDistance) - com, toBt(forward),
              toBt(side)};
    float gripForward = std::max(w->forwardFriction, 0.0f) * load * dt;
    c.gripForward = gripForward;
    c.motor = std::clamp(w->motorTorque / radius * dt, -gripForward, gripForward);
    c.resist = std::min(std::max(w->brakeTorque, 0.0f) / radius * dt, gripForward) +
               std::max(w->rollingResistance, 0.0f) * load * dt;
    c.grip = std::max(w->sidewaysFriction, 0.0f) * load * dt;
    push(body, v, spin, c.r, c.forward * c.motor);
    contacts.push_back(c);
  }

  for (int round = 0; round < kIterations; ++round)
    for (Contact& c : contacts) {
      solveAlong(body, v, spin, c.r, c.forward, c.along, c.resist);
      solveAlong(body, v, spin, c.r, c.side, c.across, c.grip);
    }

  for (Contact& c : contacts) {
    float along = c.motor + c.along;
    // Friction ellipse: forward and side grip shared by one tyre.
    float fx = c.gripForward > 0 ? along / c.gripForward : 0;
    float fy = c.grip > 0 ? c.across / c.grip : 0;
    float e = std::sqrt(fx * fx + fy * fy);
    float keep = e > 1 ? 1 / e : 1;
    btVector3 impulse = (c.forward * along + c.side * c.across) * keep;
    body.applyForce(impulse / dt, c.r);
    float rolling = (v + spin.cross(c.r)).dot(c.forward);
    WheelCollider& w = *c.wheel;
    w.rpm_ = rolling / (kTwoPi * std::max(w.radius, 0.01f)) * 60.0f;
    w.spinDegrees_ = std::fmod(w.spinDegrees_ + w.rpm_ * 6.0f * dt, 360.0f);
  }
}

}  // namespace rd
