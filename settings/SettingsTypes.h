// Registers the component types of settings/ (settings screens, sound switches, car paint) by name,
// so level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace settings {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace settings
