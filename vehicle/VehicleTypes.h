// Registers the component types of vehicle/ (the car, the touch control, the cameras) by name, so
// level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace vehicle {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace vehicle
