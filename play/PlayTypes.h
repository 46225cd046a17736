// Registers the component types of play/ (level controller, contact rules, HUD buttons) by name, so
// level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace play {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace play
