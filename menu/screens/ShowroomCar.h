// A car model for the garage's showroom: the body and wheels of the model with its shared
// materials, and no physics, engine or controls.
#pragma once

#include "vehicle/models/CarModels.h"

namespace rd {
class GameObject;
class SceneBuilder;
}  // namespace rd

namespace content {

// The model standing with its tyres on y = 0 of `parent`, facing +z; the object is named after
// the model, so the stored paint applies to it (content::applyStoredPaint).
rd::GameObject& buildShowroomCar(rd::SceneBuilder& b, const CarModel& model,
                                 rd::GameObject* parent);

}  // namespace content
