// Registers the component types of flow/ (scene flow: loader, splash, start-up sequence, keep-alive
// markers) by name, so level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace flow {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace flow
