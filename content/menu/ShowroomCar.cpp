// Showroom models from the same meshes and materials as the driven cars.
#include "content/menu/ShowroomCar.h"

#include <memory>
#include <string>

#include "content/cars/CarMeshes.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

namespace content {
namespace {

// The shared library's material of that name, made the first time (as the driven cars do), so
// a paint chosen in the garage is the paint of the car in play.
rd::MaterialPtr sharedMaterial(const std::string& name, rd::Color color) {
  rd::RenderAssets& assets = rd::RenderAssets::get();
  if (auto m = assets.material(name)) return m;
  auto m = rd::makeMaterial(name, color);
  assets.addMaterial(name, m);
  return m;
}

std::shared_ptr<const rd::Mesh> sharedMesh(const std::string& name,
                                           rd::Mesh (*make)(const CarModel&),
                                           const CarModel& model) {
  rd::RenderAssets& assets = rd::RenderAssets::get();
  if (auto m = assets.mesh(name)) return m;
  auto m = std::make_shared<const rd::Mesh>(make(model));
  assets.addMesh(name, m);
  return m;
}

}  // namespace

rd::GameObject& buildShowroomCar(rd::SceneBuilder& b, const CarModel& m, rd::GameObject* parent) {
  rd::GameObject& root = b.create(m.name, parent);
  // Wheel centres hang half the suspension travel below the body's wheel mounts.
  root.transform.localPosition = {0, m.wheelRadius + m.suspension / 2, 0};

  rd::GameObject& body = b.create("body", &root);
  auto& br = body.addComponent<rd::MeshRenderer>();
  br.mesh = sharedMesh("car_" + m.name + "_body", carBodyMesh, m);
  br.materials = {sharedMaterial(m.name + "_body", m.paint),
                  sharedMaterial("car_glass", {0.10f, 0.13f, 0.18f, 1}),
                  sharedMaterial("car_trim", {0.07f, 0.07f, 0.08f, 1})};

  auto wheel = sharedMesh("car_" + m.name + "_wheel", carWheelMesh, m);
  auto tyre = sharedMaterial("car_tyre", {0.05f, 0.05f, 0.05f, 1});
  auto rim = sharedMaterial(m.name + "_rim", m.rim);
  const float hx = m.track / 2;
  std::vector<float> axles = {m.frontAxle, m.rearAxle};
  if (m.sixWheels) axles.push_back(m.extraAxle);
  for (float z : axles)
    for (float x : {-hx, hx}) {
      rd::GameObject& w = b.create("wheel", &root);
      w.transform.localPosition = {x, -m.suspension / 2, z};
      if (m.wheelType == wheel_type::vw) w.transform.localRotation = rd::Quat::euler({0, 270, 0});
      auto& wr = w.addComponent<rd::MeshRenderer>();
      wr.mesh = wheel;
      wr.materials = {tyre, rim};
    }
  return root;
}

}  // namespace content
