// Registers the component types of app/ (the desktop overlays) by name.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace app {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace app
