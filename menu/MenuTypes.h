// Registers the component types of menu/ (main menu, garage, level grid) by name, so level files
// and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace menu {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace menu
