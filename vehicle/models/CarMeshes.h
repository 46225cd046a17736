// The generated meshes of a car model: its body (paint, glass, trim and head-lamp slots) and
// its wheel (tyre and rim slots).
#pragma once

#include "platform/render/Mesh.h"
#include "vehicle/models/CarModels.h"

namespace content {

// Material slots of a body mesh: kLampSlot the head lamps, kTailSlot the tail lamps' lenses
// (the brake and reversing lamps light up over them).
inline constexpr int kPaintSlot = 0, kGlassSlot = 1, kTrimSlot = 2, kLampSlot = 3, kTailSlot = 4;
// Material slots of a wheel mesh.
inline constexpr int kTyreSlot = 0, kRimSlot = 1;

// In body-local metres: x right, y up from the wheel mounts, z forward.
rd::Mesh carBodyMesh(const CarModel& model);
// A wheel centred on its origin; the axle runs along z for the vw layout, else along x.
rd::Mesh carWheelMesh(const CarModel& model);

}  // namespace content
