// Registers the component types of ui/ (the game's buttons and animated panels) by name, so level
// files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace ui {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace ui
