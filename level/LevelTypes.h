// Registers the component types of level/ (route points and the props of level files) by name, so
// level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace level {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace level
