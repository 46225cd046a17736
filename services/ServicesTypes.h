// Registers the component types of services/ (consent, immersive start-up, ads, crash listener,
// update check) by name, so level files and scene data may name them.
#pragma once

namespace rd {
class TypeRegistry;
}

namespace services {

void registerTypes(rd::TypeRegistry& registry);

}  // namespace services
