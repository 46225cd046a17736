// The values of the seven car models: sizes, masses, wheels, suspension, engine and sound.
#include "vehicle/models/CarModels.h"

namespace content {

namespace {

std::vector<CarModel> makeModels() {
  std::vector<CarModel> m(7);
  // A small, light hatch with short overhangs and a buzzy engine.
  m[0].name = "fiat_500";
  m[0].shape = BodyShape::Hatch;
  m[0].paint = {0.86f, 0.16f, 0.14f, 1};
  m[0].rim = {0.92f, 0.92f, 0.90f, 1};
  m[0].size = {1.6f, 0.62f, 3.3f};
  m[0].mass = 270;
  m[0].wheelRadius = 0.3f;
  m[0].track = 1.38f;
  m[0].frontAxle = 1.08f;
  m[0].rearAxle = -1.08f;
  m[0].wheelType = wheel_type::vw;
  m[0].pitch = 1.2f;
  m[0].pitchMin = 0.8f;
  m[0].pitchMax = 2.2f;
  // A four-door sedan.
  m[1].name = "mitsubishi";
  m[1].shape = BodyShape::Sedan;
  m[1].paint = {0.78f, 0.80f, 0.84f, 1};
  m[1].rim = {0.35f, 0.36f, 0.40f, 1};
  m[1].size = {1.72f, 0.64f, 4.4f};
  m[1].mass = 340;
  m[1].frontAxle = 1.35f;
  m[1].rearAxle = -1.35f;
  // A low sports coupe with wide wheels.
  m[2].name = "bmw";
  m[2].shape = BodyShape::Coupe;
  m[2].paint = {0.10f, 0.32f, 0.78f, 1};
  m[2].rim = {0.75f, 0.76f, 0.78f, 1};
  m[2].size = {1.8f, 0.56f, 4.3f};
  m[2].mass = 350;
  m[2].wheelRadius = 0.35f;
  m[2].wheelWidth = 0.3f;
  m[2].track = 1.58f;
  m[2].frontAxle = 1.4f;
  m[2].rearAxle = -1.3f;
  m[2].centerOfMass = {0, -0.2f, 0};
  m[2].breakOfMass = {0, -0.2f, 0.45f};
  m[2].pitch = 0.9f;
  // A long muscle car with a deep engine note.
  m[3].name = "Dodge";
  m[3].shape = BodyShape::Muscle;
  m[3].paint = {0.98f, 0.62f, 0.08f, 1};
  m[3].rim = {0.12f, 0.12f, 0.13f, 1};
  m[3].size = {1.9f, 0.66f, 4.9f};
  m[3].mass = 400;
  m[3].wheelRadius = 0.37f;
  m[3].wheelWidth = 0.32f;
  m[3].track = 1.62f;
  m[3].frontAxle = 1.5f;
  m[3].rearAxle = -1.45f;
  m[3].pitch = 0.75f;
  m[3].pitchMin = 0.5f;
  m[3].pitchMax = 1.5f;
  // A tall SUV with long suspension travel.
  m[4].name = "car5";
  m[4].shape = BodyShape::Suv;
  m[4].paint = {0.16f, 0.46f, 0.28f, 1};
  m[4].rim = {0.60f, 0.60f, 0.62f, 1};
  m[4].size = {1.9f, 0.8f, 4.6f};
  m[4].mass = 420;
  m[4].wheelRadius = 0.4f;
  m[4].wheelWidth = 0.3f;
  m[4].track = 1.66f;
  m[4].frontAxle = 1.45f;
  m[4].rearAxle = -1.4f;
  m[4].suspension = 0.3f;
  m[4].centerOfMass = {0, -0.3f, 0};
  m[4].breakOfMass = {0, -0.3f, 0.5f};
  m[4].wheelType = wheel_type::truck;
  m[4].pitch = 0.8f;
  // A pickup with a second rear axle under its load bed.
  m[5].name = "car6pick";
  m[5].shape = BodyShape::Pickup;
  m[5].paint = {0.95f, 0.95f, 0.93f, 1};
  m[5].rim = {0.20f, 0.20f, 0.22f, 1};
  m[5].size = {1.9f, 0.74f, 5.4f};
  m[5].mass = 420;
  m[5].wheelRadius = 0.38f;
  m[5].wheelWidth = 0.28f;
  m[5].track = 1.64f;
  m[5].frontAxle = 1.75f;
  m[5].rearAxle = -1.05f;
  m[5].extraAxle = -2.0f;
  m[5].suspension = 0.26f;
  m[5].centerOfMass = {0, -0.3f, 0};
  m[5].breakOfMass = {0, -0.3f, 0.5f};
  m[5].wheelType = wheel_type::wheel6;
  m[5].sixWheels = true;
  m[5].pitch = 0.7f;
  m[5].pitchMin = 0.5f;
  m[5].pitchMax = 1.4f;
  // A round little beetle with its wheels out under the fenders.
  m[6].name = "car7vosvos";
  m[6].shape = BodyShape::Beetle;
  m[6].paint = {0.45f, 0.75f, 0.88f, 1};
  m[6].rim = {0.93f, 0.93f, 0.93f, 1};
  m[6].size = {1.6f, 0.6f, 3.9f};
  m[6].mass = 280;
  m[6].wheelRadius = 0.33f;
  m[6].wheelWidth = 0.2f;
  m[6].track = 1.4f;
  m[6].frontAxle = 1.2f;
  m[6].rearAxle = -1.2f;
  m[6].wheelType = wheel_type::vw;
  m[6].pitch = 1.3f;
  m[6].pitchMin = 0.8f;
  m[6].pitchMax = 2.4f;
  // Springs and engines scale with each model's mass: about 2 Hz on the springs with 0.6 of
  // critical damping, and the model's own pull at full throttle.
  const float stiffness[] = {36, 36, 44, 38, 40, 34, 34};  // N/m per kg
  // The tyre model passes on about half of it on the flat.
  const float pull[] = {7.0f, 7.0f, 9.0f, 10.0f, 7.5f, 8.0f, 7.0f};  // m/s²
  for (size_t i = 0; i < m.size(); ++i) {
    m[i].spring = stiffness[i] * m[i].mass;
    m[i].damper = 0.1f * stiffness[i] * m[i].mass;
    const float wheels = m[i].sixWheels ? 6.0f : 4.0f;
    m[i].engine = pull[i] * m[i].mass * m[i].wheelRadius / wheels;
  }
  return m;
}

}  // namespace

const std::vector<CarModel>& carModels() {
  static const std::vector<CarModel> models = makeModels();
  return models;
}

const CarModel* findCarModel(std::string_view name) {
  for (const CarModel& m : carModels())
    if (m.name == name) return &m;
  return nullptr;
}

std::string carModelNames() {
  std::string out;
  for (const CarModel& m : carModels()) out += (out.empty() ? "" : ", ") + m.name;
  return out;
}

}  // namespace content
